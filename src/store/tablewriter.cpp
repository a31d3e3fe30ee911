/*
 * Stores a record as its key, columns copied from some of its fields, and the serialised document.
 * The SQL is built from the TableSchema with the same parameter numbers in each statement, so
 * bindRow can serve them all. write() tries the document-only update first and falls back to the
 * full upsert.
 */
#include "store/tablewriter.h"

#include "store/schema.h"

#include <sqlite3.h>

namespace tessaly {

namespace {

// This order sets the parameter numbers, and bindRow has to follow it: with two column fields, key
// is ?1, the fields are ?2 and ?3, and doc is ?4.
QStringList quotedColumns(const TableSchema &schema)
{
    QStringList names{QStringLiteral("key")};
    for (const QString &field : schema.columnFields())
        names.append(quotedIdentifier(field));
    names.append(QStringLiteral("doc"));
    return names;
}

QString insertSql(const TableSchema &schema)
{
    const QStringList names = quotedColumns(schema);
    QStringList values;
    for (int i = 1; i <= names.size(); ++i)
        values.append(QStringLiteral("?%1").arg(i));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quotedIdentifier(schema.name), names.join(QStringLiteral(", ")),
             values.join(QStringLiteral(", ")));
}

QString upsertSql(const TableSchema &schema)
{
    QStringList updates;
    // mid(1) leaves out key, which the conflict has already matched; excluded is the row that
    // could not be inserted.
    for (const QString &name : quotedColumns(schema).mid(1))
        updates.append(QStringLiteral("%1 = excluded.%1").arg(name));
    return insertSql(schema) + QStringLiteral(" ON CONFLICT(key) DO UPDATE SET ") +
           updates.join(QStringLiteral(", "));
}

QString documentOnlySql(const TableSchema &schema)
{
    const QStringList names = quotedColumns(schema);
    QStringList unchanged{QStringLiteral("key = ?1")};
    // The bounds skip key at the front and doc at the end. Fields a and b give: SET doc = ?4 WHERE
    // key = ?1 AND "a" IS ?2 AND "b" IS ?3. IS also matches NULL with NULL, where = would never
    // hold.
    for (int i = 1; i + 1 < names.size(); ++i)
        unchanged.append(QStringLiteral("%1 IS ?%2").arg(names[i]).arg(i + 1));
    return QStringLiteral("UPDATE %1 SET doc = ?%2 WHERE %3")
        .arg(quotedIdentifier(schema.name))
        .arg(names.size())
        .arg(unchanged.join(QStringLiteral(" AND ")));
}

std::vector<std::string> fieldNames(const TableSchema &schema)
{
    std::vector<std::string> names;
    for (const QString &field : schema.columnFields())
        names.push_back(toUtf8(field));
    return names;
}

} // namespace

// A statement that fails to prepare is not reported here; write() returns an error code when it
// comes to use it.
TableWriter::TableWriter(sqlite3 *db, const TableSchema &schema)
    : m_db(db)
    , m_fields(fieldNames(schema))
    , m_insert(db, toUtf8(insertSql(schema)))
    , m_upsert(db, toUtf8(upsertSql(schema)))
    , m_documentOnly(db, toUtf8(documentOnlySql(schema)))
{}

int TableWriter::write(const QString &key, const Record &record, std::string_view document, bool insertOnly)
{
    if (!insertOnly) {
        bindRow(m_documentOnly, key, record, document);
        const int rc = run(m_documentOnly);
        // One changed row means the key exists with equal columns and its document is now
        // replaced. Zero means the key is new or a column differs, so the upsert has to follow.
        if (rc != SQLITE_DONE || sqlite3_changes(m_db) == 1)
            return rc;
    }
    Statement &statement = insertOnly ? m_insert : m_upsert;
    bindRow(statement, key, record, document);
    return run(statement);
}

void TableWriter::bindRow(Statement &statement, const QString &key, const Record &record,
                          std::string_view document)
{
    int index = 1;
    statement.bindText(index++, key);
    for (const std::string &field : m_fields) {
        const auto value = record.find(field);
        // A field the record lacks is bound as NULL, since a default Record is JSON null.
        statement.bindJsonScalar(index++, value == record.end() ? Record() : *value);
    }
    // Not copied, which is sound only because run() resets the statement while the caller's
    // document is still alive.
    statement.bindTextUntilReset(index, document);
}

int TableWriter::run(Statement &statement)
{
    if (!statement.prepared())
        return statement.resultCode();
    statement.exec();
    const int rc = statement.resultCode();
    statement.reset();
    return rc;
}

} // namespace tessaly
