#include "store/transaction.h"

#include "store/database.h"
#include "store/schema.h"
#include "store/sqlitecodes.h"
#include "store/statement.h"

namespace tessaly {

namespace {

[[noreturn]] void fail(sqlite3 *db, int rc)
{
    const StoreResult result = SqliteCodes::storeResult(db, rc);
    throw StoreFailure(result.error, result.detail);
}

void run(sqlite3 *db, Statement &statement)
{
    if (!statement.prepared() || !statement.exec())
        fail(db, statement.resultCode());
}

// The write of one record: its key, its column fields and its document.
std::string writeSql(const TableSchema &schema, bool insertOnly)
{
    QStringList names{QStringLiteral("key")};
    QStringList updates{QStringLiteral("doc = excluded.doc")};
    for (const QString &field : schema.columnFields()) {
        names.append(quotedIdentifier(field));
        updates.append(QStringLiteral("%1 = excluded.%1").arg(quotedIdentifier(field)));
    }
    names.append(QStringLiteral("doc"));
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quotedIdentifier(schema.name), names.join(QStringLiteral(", ")),
                           QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (!insertOnly)
        sql += QStringLiteral(" ON CONFLICT(key) DO UPDATE SET ") + updates.join(QStringLiteral(", "));
    return toUtf8(sql);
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

// One statement serves every record: binding a record costs far less than preparing the statement
// again, which matters when a reorder writes thousands of chapters.
void Transaction::write(const QString &table, std::span<const Record> records, bool insertOnly)
{
    checkTable(table);
    const TableSchema *schema = Schema::table(table);
    const QStringList fields = schema->columnFields();
    std::vector<std::string> fieldNames;
    for (const QString &field : fields)
        fieldNames.push_back(toUtf8(field));
    Statement statement(m_db.handle(), writeSql(*schema, insertOnly));
    for (const Record &record : records) {
        const QString key = m_db.keyOf(table, record);
        if (key.isEmpty())
            throw StoreFailure(StoreError::InvalidRecord, QStringLiteral("record without a key"));
        statement.reset();
        int index = 1;
        statement.bindText(index++, key);
        for (const std::string &field : fieldNames) {
            const auto value = record.find(field);
            statement.bindJsonScalar(index++, value == record.end() ? Record() : *value);
        }
        bool faithful = false;
        std::string document = serializeRecord(record, &faithful);
        statement.bindText(index, std::string_view(document));
        run(m_db.handle(), statement);
        if (faithful)
            m_db.m_parsed.remember(std::move(document), record);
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
