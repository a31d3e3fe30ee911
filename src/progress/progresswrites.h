#pragma once

#include "store/record.h"
#include "store/storeresult.h"

#include <QString>

namespace tessaly {

class Database;

// What the progress view stores besides its settings.
class ProgressWrites final
{
public:
    // A finished focus period: today's writing log of the book gets the book's chapter words of
    // today (replacing what it held), one more writing event in sessionCount (which every chapter
    // save also counts) and one more finished focus period.
    static StoreResult recordFocusSession(Database &db, const QString &bookId);
    // The focus periods a writing log counts; 0 for a log no focus period has written.
    static qint64 focusSessions(const Record &log);
    // The book's project without its deadline. A project that is gone fails.
    static StoreResult clearDeadline(Database &db, const QString &bookId);
};

} // namespace tessaly
