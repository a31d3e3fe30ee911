#pragma once

#include "store/record.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

// What of the current book the suggestions are linked against. No book: empty lists.
struct ImportBook
{
    QString id;
    QString title;
    std::vector<Record> chapters;
    std::vector<Record> characters;

    // The book's title, chapters and characters; none when there is no such book.
    static std::optional<ImportBook> read(const Database &db, const QString &bookId);
};

} // namespace tessaly
