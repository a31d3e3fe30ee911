/*
 * Opens the version list and the book search, and carries out what they ask for through the desk's
 * session. Both a restore and a replacement get back ids of kept versions from the session, and
 * the undo offered in the toast restores from those ids. No ids means that there is nothing to
 * undo, and no toast appears.
 */
#include "writing/ui/deskhistorydialogs.h"

#include "app/i18n.h"
#include "app/undotoast.h"
#include "app/workspace.h"
#include "store/database.h"
#include "writing/bookreplace.h"
#include "writing/chapterversions.h"
#include "writing/desksession.h"
#include "writing/ui/booksearchdialog.h"
#include "writing/ui/versionsdialog.h"

namespace tessaly {

namespace {

const QString kFailureKey = QStringLiteral("writingDesk.saveFailed");

} // namespace

// The window owns this object and is also the parent of the dialogs it opens.
DeskHistoryDialogs::DeskHistoryDialogs(Workspace &workspace, DeskSession &session, QWidget *window)
    : QObject(window)
    , m_ws(workspace)
    , m_session(session)
    , m_window(window)
{}

// Pending edits are saved first; with no chapter selected, or when that save fails, no dialog
// opens.
void DeskHistoryDialogs::openVersions()
{
    const std::optional<QString> chapterId = m_session.selectedId();
    // The text on screen is what the versions are compared with.
    if (!chapterId || !m_session.flush().ok())
        return;
    auto *dialog = new VersionsDialog(m_ws.db, *chapterId, m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &VersionsDialog::restoreRequested, this, &DeskHistoryDialogs::restoreVersion);
    dialog->open();
}

void DeskHistoryDialogs::restoreVersion(const QString &versionId)
{
    // The id returned names the version that undo goes back to; it is empty when there is nothing
    // to offer.
    const QString kept = m_session.restoreVersion(versionId);
    if (kept.isEmpty())
        return;
    Database &db = m_ws.db;
    // The undo captures the database and the id but not this object, so it needs only the database
    // to be alive when it is clicked.
    UndoToast::offer(
        m_ws.toasts, [&db, kept] { return ChapterVersions::restore(db, kept).result; }, kFailureKey,
        translate(QStringLiteral("history.restored")));
}

void DeskHistoryDialogs::openSearch()
{
    const std::optional<QString> bookId = m_session.bookId();
    if (!bookId)
        return;
    // One search dialog at a time. It deletes itself on close, and the QPointer then becomes null,
    // so the next call makes a new one.
    if (m_search) {
        m_search->raise();
        m_search->activateWindow();
        return;
    }
    m_search = new BookSearchDialog(m_ws.db.path(), *bookId, m_window);
    m_search->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_search, &BookSearchDialog::chapterRequested, this, &DeskHistoryDialogs::chapterRequested);
    // An index of 0 or more means a single match in the one chapter given; -1 stands for all
    // matches in the listed chapters.
    connect(m_search, &BookSearchDialog::replaceOneRequested, this,
            [this](const QString &chapterId, int index) { replace({chapterId}, index); });
    connect(m_search, &BookSearchDialog::replaceAllRequested, this,
            [this](const QStringList &chapterIds) { replace(chapterIds, -1); });
    m_search->show();
}

// Reads the query, options and replacement from the dialog, so it may run only while that exists;
// the dialog's own signals are its only callers here.
void DeskHistoryDialogs::replace(const QStringList &chapterIds, int index)
{
    const BookReplace::Result replaced = m_session.replaceText(
        chapterIds, TextMatcher(m_search->query(), m_search->options()), m_search->replacement(), index);
    // Searches again even when nothing was replaced, so that the results match the text as it now
    // is.
    m_search->searchAgain();
    if (replaced.keptVersions.isEmpty())
        return;
    Database &db = m_ws.db;
    UndoToast::offer(
        m_ws.toasts, [&db, kept = replaced.keptVersions] { return BookReplace::undo(db, kept); }, kFailureKey,
        translate(QStringLiteral("history.search.replaced"),
                  {{QStringLiteral("count"), replaced.replaced},
                   {QStringLiteral("chapters"), qint64(replaced.keptVersions.size())}}));
}

} // namespace tessaly
