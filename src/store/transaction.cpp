/*
 * Turns record writes and deletions into SQL on the database's connection, without beginning or
 * committing anything itself. Each write first passes checkTable, which also notes the table as
 * written. Records then go through the table's TableWriter, while deletions use a statement
 * prepared on the spot. SQLite errors end in fail, so the caller sees them as a StoreFailure.
 */
#include "store/transaction.h"

#include "store/database.h"
#include "store/schema.h"
#include "store/sqlitecodes.h"
#include "store/statement.h"
#include "store/tablewriter.h"

#include <sqlite3.h>

namespace tessaly {

namespace {

[[noreturn]] void fail(sqlite3 *db, int rc)
{
    // SQLite's message is read from the connection, so this must come before another statement
    // runs there and replaces it.
    const StoreResult result = SqliteCodes::storeResult(db, rc);
    throw StoreFailure(result.error, result.detail);
}

void run(sqlite3 *db, Statement &statement)
{
    // A statement that did not prepare cannot run, but its result code still tells why.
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
    // Noted before the write runs, so a table counts as written even when no row changes.
    m_written.insert(table);
}

void Transaction::write(const QString &table, std::span<const Record> records, bool insertOnly)
{
    checkTable(table);
    TableWriter &writer = m_db.writerFor(table);
    for (const Record &record : records) {
        const QString key = m_db.keyOf(table, record);
        if (key.isEmpty())
            throw StoreFailure(StoreError::InvalidRecord, QStringLiteral("record without a key"));
        bool faithful = false;
        std::string document = serializeRecord(record, &faithful);
        if (const int rc = writer.write(key, record, document, insertOnly); rc != SQLITE_DONE)
            fail(m_db.handle(), rc);
        // Moved only now, since the writer reads document through a view. A text not reported as
        // faithful is not remembered with this record.
        if (faithful)
            m_db.m_parsed.remember(DocumentMemo::owner(table, key), std::move(document), record);
    }
}

void Transaction::put(const QString &table, const Record &record)
{
    write(table, std::span(&record, 1), false);
}

void Transaction::insert(const QString &table, const Record &record)
{
    write(table, std::span(&record, 1), true);
}

void Transaction::insertDocument(const QString &table, const QString &key, const Record &fields,
                                 std::string_view document)
{
    checkTable(table);
    if (key.isEmpty())
        throw StoreFailure(StoreError::InvalidRecord, QStringLiteral("record without a key"));
    // fields may hold less than the document, so unlike write this does not remember the two as a
    // pair.
    if (const int rc = m_db.writerFor(table).write(key, fields, document, true); rc != SQLITE_DONE)
        fail(m_db.handle(), rc);
}

void Transaction::remove(const QString &table, const QString &key)
{
    removeMany(table, {key});
}

void Transaction::putMany(const QString &table, const std::vector<Record> &records)
{
    write(table, records, false);
}

void Transaction::removeMany(const QString &table, const QStringList &keys)
{
    checkTable(table);
    Statement statement(m_db.handle(),
                        toUtf8(QStringLiteral("DELETE FROM %1 WHERE key = ?").arg(quotedIdentifier(table))));
    for (const QString &key : keys) {
        // SQLite refuses new bindings on a statement that was stepped and not reset. A key without
        // a record deletes nothing and is no error.
        statement.reset();
        statement.bindText(1, key);
        run(m_db.handle(), statement);
    }
}

void Transaction::clear(const QString &table)
{
    checkTable(table);
    Statement statement(m_db.handle(), toUtf8(QStringLiteral("DELETE FROM %1").arg(quotedIdentifier(table))));
    run(m_db.handle(), statement);
}

} // namespace tessaly
