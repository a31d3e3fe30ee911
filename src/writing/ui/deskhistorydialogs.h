#pragma once

#include "writing/ui/booksearchdialog.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace tessaly {

class DeskSession;
struct Workspace;

// The desk's dialogs that guard the author's text: every version of the chapter shown, and
// search and replace across the book. Restores and replacements go through the session and are
// reported with an undo.
class DeskHistoryDialogs final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeskHistoryDialogs)

public:
    DeskHistoryDialogs(Workspace &workspace, DeskSession &session, QWidget *window);

    void openVersions();
    void openSearch();
    BookSearchDialog *searchDialog() const { return m_search; }
    // Restores a version and offers to undo it.
    void restoreVersion(const QString &versionId);

Q_SIGNALS:
    void chapterRequested(const QString &chapterId);

private:
    void replace(const QStringList &chapterIds, int index);

    Workspace &m_ws;
    DeskSession &m_session;
    QWidget *m_window;
    QPointer<BookSearchDialog> m_search;
};

} // namespace tessaly
