/*
 * Sorts SQLite result codes into the store's own errors, with one mapping for writes and another
 * for opening, and attaches a message. Apart from the key test, codes are masked to their low
 * byte, the primary code, so extended variants fall into the same case.
 */
#include "store/sqlitecodes.h"

#include <sqlite3.h>

namespace tessaly {

namespace {

QString messageOf(sqlite3 *db, int resultCode)
{
    // The connection's message belongs to its most recent call, so read it before making another
    // one.
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode));
}

} // namespace

StoreError SqliteCodes::storeError(int resultCode)
{
    if ((resultCode & 0xff) == SQLITE_FULL)
        return StoreError::StorageFull;
    // Compared unmasked, because the low byte is the same for every kind of constraint; it matches
    // only where the connection reports extended codes.
    if (resultCode == SQLITE_CONSTRAINT_PRIMARYKEY)
        return StoreError::KeyExists;
    if ((resultCode & 0xff) == SQLITE_READONLY)
        return StoreError::ReadOnly;
    return StoreError::Failed;
}

StoreResult SqliteCodes::storeResult(sqlite3 *db, int resultCode)
{
    return {storeError(resultCode), messageOf(db, resultCode)};
}

bool SqliteCodes::meansUnwritable(int resultCode)
{
    switch (resultCode & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return true;
    default:
        return false;
    }
}

Database::OpenResult SqliteCodes::openResult(sqlite3 *db, int resultCode)
{
    switch (resultCode & 0xff) {
    case SQLITE_NOTADB:
        return {Database::OpenError::NotWorkspace, messageOf(db, resultCode)};
    case SQLITE_CORRUPT:
        return {Database::OpenError::Damaged, messageOf(db, resultCode)};
    default:
        return {Database::OpenError::CannotOpen, messageOf(db, resultCode)};
    }
}

} // namespace tessaly
