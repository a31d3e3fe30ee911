#pragma once

#include "store/record.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

// What of the current book the suggestions are linked and matched against. No book: empty lists.
struct ImportBook
{
    QString id;
    QString title;
    std::vector<Record> chapters;
    std::vector<Record> characters;
    std::vector<Record> notes = {};
    std::vector<Record> worldEntries = {};
    std::vector<Record> items = {};

    // The book's title and records, read at one moment; none when there is no such book.
    static std::optional<ImportBook> read(const Database &db, const QString &bookId);
};

} // namespace tessaly
