#pragma once

#include "store/database.h"

struct sqlite3;

namespace tessaly {

// Checks that a file is a workspace this program can open, and creates or upgrades its tables
// and indexes to a schema version.
class SchemaMigrator final
{
public:
    // Reads only: a foreign, damaged or newer file is left exactly as it was.
    static Database::OpenResult check(sqlite3 *db);
    // Brings the file to version in one transaction: missing tables, columns and indexes are
    // added and the new columns filled from the documents; documents are never changed.
    static Database::OpenResult apply(sqlite3 *db, int version);
};

} // namespace tessaly
