// Book commands of tessaly-cli: listing the library and deleting a book.

#include "cli/commandline.h"

#include "library/bookdeletion.h"
#include "library/shelf.h"
#include "store/database.h"
#include "store/record.h"
#include "store/tablenames.h"

namespace tessaly {

int CommandLine::bookList(const Database &db)
{
    // Created as an array, so an empty library prints [] and not null.
    Record books = Record::array();
    const Shelf shelf = Shelf::read(db);
    for (const ShelfBook &book : shelf.books()) {
        books.push_back({{"id", toUtf8(book.id)},
                         {"title", toUtf8(book.title)},
                         {"series", toUtf8(book.seriesName)},
                         {"chapters", book.chapterCount},
                         {"words", book.wordTotal}});
    }
    return writeStandardOutput(QByteArray::fromStdString(books.dump(2)) + '\n');
}

int CommandLine::bookDelete(Database &db, const QString &bookId)
{
    // Tested first, so a mistyped id ends here, before the deletion and its safety backup are
    // started.
    if (!db.get(Tables::books, bookId))
        return fail(QStringLiteral("no book with the id %1").arg(bookId));
    const BookDeletion::Result deleted = BookDeletion::deleteBook(db, bookId);
    // The safety backup is judged before the deletion: without it nothing was deleted, and that is
    // the message to give.
    if (!deleted.safety.written.ok)
        return fail(QStringLiteral("could not save a safety backup, so nothing was deleted: %1")
                        .arg(deleted.safety.written.error));
    if (!deleted.deleted.result.ok())
        return fail(
            QStringLiteral("deleting failed, nothing was removed: %1").arg(deleted.deleted.result.detail));
    // Goes to standard error as a note. The command still succeeds, and standard output stays
    // empty for scripts.
    warn(QStringLiteral("the workspace before the deletion was saved as %1").arg(deleted.safety.path));
    return Success;
}

} // namespace tessaly
