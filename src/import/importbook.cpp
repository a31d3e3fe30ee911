/*
 * Loads a book's title and record lists inside one grouped read, giving no value when the book
 * record is not found.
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
        // Leaving before the assignment keeps the result empty.
        if (!record)
            return false;
        const auto ofBook = [&](const QString &table) {
            return db.where(table, QStringLiteral("bookId"), toUtf8(bookId));
        };
        // Filled by position, and the lists share one type, so a swapped pair would still compile;
        // keep the order of the struct's fields.
        book = ImportBook{bookId,
                          textField(*record, "title"),
                          db.chaptersOfBook(bookId),
                          ofBook(Tables::characters),
                          ofBook(Tables::notes),
                          ofBook(Tables::worldEntries),
                          ofBook(Tables::items)};
        return true;
    });
    return book;
}

} // namespace tessaly
