#pragma once

#include "store/storeresult.h"

#include <QString>

namespace tessaly {

class Database;

// What the progress view stores besides its settings.
class ProgressWrites final
{
public:
    // A finished focus period: today's writing log of the book gets the book's chapter words of
    // today (replacing what it held) and one more session.
    static StoreResult recordFocusSession(Database &db, const QString &bookId);
    // The book's project without its deadline. A project that is gone fails.
    static StoreResult clearDeadline(Database &db, const QString &bookId);
    // A new note of the book holding plain text, one paragraph per line.
    static StoreResult addNote(Database &db, const QString &bookId, const QString &title,
                               const QString &text);
};

} // namespace tessaly
