#pragma once

#include "app/linkchoices.h"
#include "store/record.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace tessaly {

class CommittedLineEdit;
class CompactRichTextField;
class FieldBinding;
class KeptAsideBar;
class LinkChecklist;
class WorkingCopy;

// The open note: title, pin, delete, content, tags, links and "Save note". Its fields are bound
// to the note's working copy; it stores nothing itself.
class NoteEditor final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoteEditor)

public:
    explicit NoteEditor(QWidget *parent = nullptr);

    // Shows the note's working copy (none: empty), and follows it.
    void setNote(WorkingCopy *note);
    void setChoices(const LinkChoices &choices);
    void retranslate();
    // The pin as stored: the toggle shows it, it does not flip it.
    void setPinned(bool pinned);

    CommittedLineEdit *titleField() const { return m_title; }
    CompactRichTextField *contentField() const { return m_content; }
    CommittedLineEdit *tagsField() const { return m_tags; }
    QToolButton *pinButton() const { return m_pin; }
    QToolButton *deleteButton() const { return m_delete; }
    QPushButton *saveButton() const { return m_save; }
    LinkChecklist *chapterLinks() const { return m_chapters; }
    LinkChecklist *characterLinks() const { return m_characters; }
    QLabel *createdLabel() const { return m_created; }
    KeptAsideBar *keptAsideBar() const { return m_keptAside; }

Q_SIGNALS:
    void changed(const std::function<void(tessaly::Record &)> &change);
    void saveRequested();
    void pinRequested();
    void deleteRequested();

private:
    void showRest();

    FieldBinding *m_binding = nullptr;
    KeptAsideBar *m_keptAside = nullptr;
    CommittedLineEdit *m_title = nullptr;
    QToolButton *m_pin = nullptr;
    QToolButton *m_delete = nullptr;
    CompactRichTextField *m_content = nullptr;
    QLabel *m_tagsLabel = nullptr;
    CommittedLineEdit *m_tags = nullptr;
    QLabel *m_chaptersLabel = nullptr;
    LinkChecklist *m_chapters = nullptr;
    QLabel *m_charactersLabel = nullptr;
    LinkChecklist *m_characters = nullptr;
    QLabel *m_created = nullptr;
    QPushButton *m_save = nullptr;
    QString m_createdAt;
    bool m_pinned = false;
};

} // namespace tessaly
