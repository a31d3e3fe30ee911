#pragma once

#include <QDialog>
#include <QHash>

class QLineEdit;
class QListWidget;
class QLabel;

namespace tessaly {

class ChapterTextIndex;
class Database;

// "Quick Switcher": chapters, characters and notes of the book matching the typed text.
// Choosing an entry reports it and closes; Escape closes.
class QuickSwitcherDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickSwitcherDialog)

public:
    enum class Kind { Chapter, Character, Note };

    // The index must be current for the book and outlive the dialog.
    QuickSwitcherDialog(const Database &db, const ChapterTextIndex &chapters, const QString &bookId,
                        QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    QListWidget *results() const { return m_results; }

Q_SIGNALS:
    void chosen(tessaly::QuickSwitcherDialog::Kind kind, const QString &id);

private:
    void search();
    void choose();
    bool eventFilter(QObject *watched, QEvent *event) override;

    const Database &m_db;
    const ChapterTextIndex &m_chapters;
    QString m_bookId;
    QHash<QString, QString> m_volumes; // of the book's chapters in a volume, by id
    QLineEdit *m_field = nullptr;
    QListWidget *m_results = nullptr;
    QLabel *m_empty = nullptr;
};

} // namespace tessaly
