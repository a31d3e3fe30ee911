#include "store/transaction.h"

#include "store/database.h"
#include "store/schema.h"
#include "store/statement.h"

#include <sqlite3.h>

namespace tessaly {

namespace {

QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

[[noreturn]] void fail(sqlite3 *db, int rc)
{
    StoreError error = StoreError::Failed;
    if ((rc & 0xff) == SQLITE_FULL)
        error = StoreError::StorageFull;
    else if (rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        error = StoreError::KeyExists;
    throw StoreFailure(error, QString::fromUtf8(sqlite3_errmsg(db)));
}

void run(sqlite3 *db, Statement &statement)
{
    if (!statement.prepared() || !statement.exec())
        fail(db, statement.resultCode());
}

} // namespace

Transaction::Transaction(Database &db, const QStringList &tables)
    : m_db(db)
    , m_tables(tables)
{}

void Transaction::checkTable(const QString &table)
{
    if (!m_tables.contains(table) || !Schema::table(table))
        throw StoreFailure(StoreError::Failed,
                           QStringLiteral("table %1 is not part of this transaction").arg(table));
    m_written.insert(table);
}

void Transaction::write(const QString &table, const Record &record, bool insertOnly)
{
    checkTable(table);
    const QString key = m_db.keyOf(table, record);
    if (key.isEmpty())
        throw StoreFailure(StoreError::InvalidRecord, QStringLiteral("record without a key"));
    const QString sql = insertOnly
                            ? QStringLiteral("INSERT INTO %1 (key, doc) VALUES (?, ?)")
                            : QStringLiteral("INSERT INTO %1 (key, doc) VALUES (?, ?) ON CONFLICT(key) "
                                             "DO UPDATE SET doc = excluded.doc");
    Statement statement(m_db.handle(), toUtf8(sql.arg(quoted(table))));
    statement.bindText(1, key);
    statement.bindText(2, std::string_view(serializeRecord(record)));
    run(m_db.handle(), statement);
}

void Transaction::put(const QString &table, const Record &record)
{
    write(table, record, false);
}

void Transaction::insert(const QString &table, const Record &record)
{
    write(table, record, true);
}

void Transaction::remove(const QString &table, const QString &key)
{
    removeMany(table, {key});
}

void Transaction::putMany(const QString &table, const std::vector<Record> &records)
{
    checkTable(table);
    for (const Record &record : records)
        write(table, record, false);
}

void Transaction::removeMany(const QString &table, const QStringList &keys)
{
    checkTable(table);
    Statement statement(m_db.handle(),
                        toUtf8(QStringLiteral("DELETE FROM %1 WHERE key = ?").arg(quoted(table))));
    for (const QString &key : keys) {
        statement.reset();
        statement.bindText(1, key);
        run(m_db.handle(), statement);
    }
}

void Transaction::clear(const QString &table)
{
    checkTable(table);
    Statement statement(m_db.handle(), toUtf8(QStringLiteral("DELETE FROM %1").arg(quoted(table))));
    run(m_db.handle(), statement);
}

} // namespace tessaly
