#pragma once

#include "store/database.h"
#include "store/storeresult.h"

struct sqlite3;

namespace tessaly {

// The one mapping from SQLite result codes to what the store reports.
class SqliteCodes final
{
public:
    // The error of a failed write or commit.
    static StoreError storeError(int resultCode);
    // The failure of a write or commit, with SQLite's message.
    static StoreResult storeResult(sqlite3 *db, int resultCode);
    // Whether a failed open or read means the file or its folder cannot be written, as opposed to
    // a busy, foreign or damaged file.
    static bool meansUnwritable(int resultCode);
    // Why a file could not be opened or brought to the current schema.
    static Database::OpenResult openResult(sqlite3 *db, int resultCode);
};

} // namespace tessaly
