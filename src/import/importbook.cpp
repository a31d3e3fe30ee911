/*
 * Loads a book's title, chapters and characters within one readTogether call. The result is filled
 * only after the book record is found, so an unknown id skips the other reads and gives none.
 */
#include "import/importbook.h"

#include "store/database.h"
#include "store/tablenames.h"

namespace tessaly {

std::optional<ImportBook> ImportBook::read(const Database &db, const QString &bookId)
{
    std::optional<ImportBook> book;
    db.readTogether([&] {
        const std::optional<Record> record = db.get(Tables::books, bookId);
        if (!record)
            return false;
        book = ImportBook{bookId, textField(*record, "title"), db.chaptersOfBook(bookId),
                          db.where(Tables::characters, QStringLiteral("bookId"), toUtf8(bookId))};
        return true;
    });
    return book;
}

} // namespace tessaly
