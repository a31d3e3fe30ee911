/*
 * Runs both deletions through the same steps: read the record, gather what hangs on it, ask,
 * delete, then report through finish(). A record that is already gone or a declined question ends
 * the run with nothing changed and no toast.
 */
#include "library/ui/bookdeletionprompt.h"

#include "app/i18n.h"
#include "app/toastcenter.h"
#include "app/ui/confirmdestructive.h"
#include "app/undotoast.h"
#include "app/workspace.h"
#include "library/bookdeletion.h"
#include "library/librarytexts.h"
#include "store/database.h"
#include "store/tablenames.h"

namespace tessaly {

namespace {

// Puts the "library." prefix on the key, so "delete.done" looks up "library.delete.done".
QString text(const char *key, const QVariantMap &values = {})
{
    return translate(QStringLiteral("library.") + QLatin1String(key), values);
}

// Ends both deletions. The undo is built from the deletion's own result, so it is offered only
// when that result is ok. The name comes from the caller because the record can no longer be read
// from its table.
void finish(Workspace &workspace, const BookDeletion::Result &result, const QString &name)
{
    if (!result.ok()) {
        workspace.toasts.warning(BookDeletion::failureText(result));
        return;
    }
    UndoToast::offer(workspace.toasts, BookDeletion::undoOf(workspace.db, result),
                     QStringLiteral("library.saveFailed"),
                     text("delete.done", {{QStringLiteral("title"), name}}));
}

} // namespace

void BookDeletionPrompt::deleteBook(QWidget *parent, Workspace &workspace, const QString &bookId)
{
    const std::optional<Record> book = workspace.db.get(Tables::books, bookId);
    if (!book)
        return;
    // Taken before the deletion, as both the question and the later toast need it.
    const QString title = LibraryTexts::bookTitle(textField(*book, "title"));
    const QString contents = BookDeletion::contentsText(BookDeletion::bookContents(workspace.db, bookId));
    const QString question =
        text("delete.question", {{QStringLiteral("title"), title}, {QStringLiteral("contents"), contents}});
    if (!confirmDestructive(parent, {text("delete.title"), question, text("delete.confirm")}))
        return;
    finish(workspace, BookDeletion::deleteBook(workspace.db, bookId), title);
}

void BookDeletionPrompt::deleteSeries(QWidget *parent, Workspace &workspace, const QString &seriesId)
{
    const std::optional<Record> series = workspace.db.get(Tables::series, seriesId);
    if (!series)
        return;
    const QString name = LibraryTexts::seriesName(textField(*series, "name"));
    const BookDeletion::Contents contents = BookDeletion::seriesContents(workspace.db, seriesId);
    QVariantMap values{{QStringLiteral("name"), name}};
    // The wording for an empty series, replaced below once books are found in it.
    QString question = text("seriesList.deleteEmpty", values);
    if (contents.books > 0) {
        // The number of books goes in as a translated phrase, since its wording depends on the
        // count, and the contents text follows as a separate value.
        values[QStringLiteral("books")] =
            translateCount(QStringLiteral("library.seriesList.books"), contents.books);
        values[QStringLiteral("contents")] = BookDeletion::contentsText(contents);
        question = text("seriesList.deleteWithBooks", values);
    }
    if (!confirmDestructive(parent, {text("seriesList.deleteTitle"), question, text("delete.confirm")}))
        return;
    finish(workspace, BookDeletion::deleteSeries(workspace.db, seriesId), name);
}

} // namespace tessaly
