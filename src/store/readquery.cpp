/*
 * Borrows a prepared statement from the database's cache for the life of one query, binds the
 * values and steps it only if it prepared and is read-only.
 */
#include "store/readquery.h"

#include "store/database.h"

#include <sqlite3.h>

namespace tessaly {

ReadQuery::ReadQuery(const Database &db, std::string_view sql, const QVariantList &values)
    : m_db(db)
    , m_sql(sql)
    , m_statement(db.m_statements.take(db.m_db, sql))
    , m_allowed(m_statement->prepared() && m_statement->isReadOnly())
{
    // SQLite numbers parameters from 1, so the first value goes to index 1.
    int index = 1;
    for (const QVariant &value : values)
        m_statement->bindVariant(index++, value);
}

ReadQuery::~ReadQuery()
{
    m_db.m_statements.giveBack(std::move(m_sql), std::move(m_statement));
}

bool ReadQuery::next()
{
    return m_allowed && m_statement->step();
}

bool ReadQuery::failed() const
{
    return !m_allowed || (m_statement->resultCode() != SQLITE_OK && m_statement->resultCode() != SQLITE_ROW &&
                          m_statement->resultCode() != SQLITE_DONE);
}

QString ReadQuery::errorText() const
{
    // sqlite3_errmsg() describes the connection's latest failure, so read it before other calls
    // use the connection.
    return m_allowed ? QString::fromUtf8(sqlite3_errmsg(m_db.m_db)) : QStringLiteral("not a read");
}

} // namespace tessaly
