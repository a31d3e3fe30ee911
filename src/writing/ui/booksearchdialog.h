#pragma once

#include "writing/booksearch.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessaly {

class BookSearchRun;

// Search and replace across the current book: results grouped by chapter with the text around
// each match, walked with the arrow keys; Enter on a match shows its chapter. It asks for
// replacements; its owner makes them and calls searchAgain().
class BookSearchDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookSearchDialog)

public:
    BookSearchDialog(const QString &databasePath, const QString &bookId, QWidget *parent = nullptr);

    QString query() const;
    SearchOptions options() const;
    QString replacement() const;
    void setQuery(const QString &query);
    void searchAgain();
    // Counts of the results shown: chapters and matches.
    int chapterCount() const;
    int matchCount() const { return m_matches; }
    bool isSearching() const;
    QTreeWidget *results() const { return m_results; }

Q_SIGNALS:
    void chapterRequested(const QString &chapterId);
    // index: the match within the chapter.
    void replaceOneRequested(const QString &chapterId, int index);
    void replaceAllRequested(const QStringList &chapterIds);

private:
    void addFound();
    void showSummary();
    void replaceSelected();
    void activate(QTreeWidgetItem *item);

    BookSearchRun *m_run = nullptr;
    QString m_bookId;
    QLineEdit *m_query = nullptr;
    QLineEdit *m_replacement = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_wholeWord = nullptr;
    QCheckBox *m_eitherScript = nullptr;
    QTreeWidget *m_results = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_replaceOne = nullptr;
    QPushButton *m_replaceAll = nullptr;
    QTimer *m_typing = nullptr;
    int m_matches = 0;
};

} // namespace tessaly
