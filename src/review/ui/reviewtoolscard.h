/*
 * A card that edits two texts and reports them by signal, leaving export, print and saving to its
 * owner.
 */
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace tessaly {

class CommittedLineEdit;
class CommittedTextEdit;

// The reviewer's tools: name, general notes, export and print, and the draft's status line.
class ReviewToolsCard final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReviewToolsCard)

public:
    ReviewToolsCard(const QString &reviewerName, const QString &generalNotes, QWidget *parent = nullptr);

    void showSaved(bool recentlySaved);
    void retranslate();
    // The card keeps ownership of both buttons; they are handed out so the owner can connect their
    // clicks.
    QPushButton *exportButton() const { return m_export; }
    QPushButton *printButton() const { return m_print; }
    QString statusText() const;

Q_SIGNALS:
    void reviewerNameChanged(const QString &name);
    void generalNotesChanged(const QString &notes);

private:
    QLabel *m_title = nullptr;
    QLabel *m_nameLabel = nullptr;
    CommittedLineEdit *m_name = nullptr;
    QLabel *m_notesLabel = nullptr;
    CommittedTextEdit *m_notes = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_print = nullptr;
    QLabel *m_status = nullptr;
    // Starts false, so a new card shows the local draft text until showSaved(true) is called.
    bool m_recentlySaved = false;
};

} // namespace tessaly
