#include "store/schemamigrator.h"

#include "store/schema.h"
#include "store/sqlitecodes.h"
#include "store/statement.h"

#include <sqlite3.h>

namespace tessaly {

namespace {

// Marks a SQLite file as a Tessaly workspace ("TSLY").
constexpr int kApplicationId = 0x54534C59;

QStringList existingColumns(sqlite3 *db, const QString &table)
{
    QStringList columns;
    Statement info(db, toUtf8(QStringLiteral("PRAGMA table_xinfo(%1)").arg(quotedIdentifier(table))));
    while (info.step())
        columns.append(info.text(1));
    return columns;
}

// Fills column fields from the stored documents, which stay exactly as they are.
bool fillColumns(sqlite3 *db, const TableSchema &table, const QStringList &fields)
{
    QStringList assignments;
    for (const QString &field : fields) {
        assignments.append(QStringLiteral("%1 = CASE WHEN json_valid(doc) THEN json_extract(doc, '$.%2') END")
                               .arg(quotedIdentifier(field), field));
    }
    return assignments.isEmpty() || Statement::execute(db, QStringLiteral("UPDATE %1 SET %2")
                                                               .arg(quotedIdentifier(table.name),
                                                                    assignments.join(QStringLiteral(", "))));
}

bool createIndex(sqlite3 *db, const QString &table, const QString &name, const QStringList &columns)
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted.append(quotedIdentifier(column));
    return Statement::execute(
        db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                .arg(quotedIdentifier(name), quotedIdentifier(table), quoted.join(QStringLiteral(", "))));
}

// Creates the table or adds the column fields it lacks, and returns the fields added to an
// existing table; nullopt on failure.
std::optional<QStringList> createTable(sqlite3 *db, const TableSchema &table)
{
    // Column fields are plain columns the store fills from each record as it writes it (no type,
    // so values keep the kind json_extract would give). They come before the document so that
    // reading them never walks a large document's overflow pages.
    QStringList columns{QStringLiteral("key TEXT PRIMARY KEY NOT NULL")};
    for (const QString &field : table.columnFields())
        columns.append(quotedIdentifier(field));
    columns.append(QStringLiteral("doc TEXT NOT NULL"));
    if (!Statement::execute(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                                    .arg(quotedIdentifier(table.name), columns.join(QStringLiteral(", ")))))
        return std::nullopt;

    QStringList added;
    const QStringList present = existingColumns(db, table.name);
    for (const QString &field : table.columnFields()) {
        if (present.contains(field))
            continue;
        if (!Statement::execute(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                        .arg(quotedIdentifier(table.name), quotedIdentifier(field))))
            return std::nullopt;
        added.append(field);
    }
    return added;
}

bool createIndexes(sqlite3 *db, const TableSchema &table, int version)
{
    for (const IndexSpec &index : table.indexes) {
        if (index.since <= version &&
            !createIndex(db, table.name, table.name + QLatin1Char('_') + index.field, {index.field}))
            return false;
    }
    for (const CoveringIndex &index : table.coveringIndexes) {
        if (!createIndex(db, table.name, index.name, index.columns))
            return false;
        if (!index.replaces.isEmpty() &&
            !Statement::execute(
                db, QStringLiteral("DROP INDEX IF EXISTS %1").arg(quotedIdentifier(index.replaces))))
            return false;
    }
    return true;
}

// An upgrade refills every column field; otherwise only the fields just added are filled.
bool migrateTable(sqlite3 *db, const TableSchema &table, int version, bool upgrading)
{
    const std::optional<QStringList> added = createTable(db, table);
    return added && createIndexes(db, table, version) &&
           fillColumns(db, table, upgrading ? table.columnFields() : *added);
}

// Writes the header only when the value differs, so that opening an up-to-date file changes nothing.
bool setPragma(sqlite3 *db, const char *name, qint64 value)
{
    int rc = SQLITE_OK;
    const qint64 stored =
        Statement::singleInteger(db, toUtf8(QStringLiteral("PRAGMA %1").arg(QLatin1String(name))), &rc);
    return rc == SQLITE_OK &&
           (stored == value ||
            Statement::execute(db, QStringLiteral("PRAGMA %1 = %2").arg(QLatin1String(name)).arg(value)));
}

bool migrateTables(sqlite3 *db, int version)
{
    int rc = SQLITE_OK;
    const bool upgrading = Statement::singleInteger(db, "PRAGMA user_version", &rc) < version;
    if (rc != SQLITE_OK)
        return false;
    for (const TableSchema &table : Schema::tables()) {
        if (table.since <= version && !migrateTable(db, table, version, upgrading))
            return false;
    }
    return setPragma(db, "application_id", kApplicationId) && setPragma(db, "user_version", version);
}

} // namespace

Database::OpenResult SchemaMigrator::check(sqlite3 *db)
{
    int rc = SQLITE_OK;
    const qint64 applicationId = Statement::singleInteger(db, "PRAGMA application_id", &rc);
    const qint64 version = rc == SQLITE_OK ? Statement::singleInteger(db, "PRAGMA user_version", &rc) : 0;
    const qint64 objects =
        rc == SQLITE_OK ? Statement::singleInteger(db, "SELECT count(*) FROM sqlite_master", &rc) : 0;
    if (rc != SQLITE_OK)
        return SqliteCodes::openResult(db, rc);
    if (applicationId != kApplicationId) {
        // An empty file becomes a workspace; anything else is someone else's.
        if (applicationId != 0 || version != 0 || objects != 0)
            return {Database::OpenError::NotWorkspace, QString()};
        return {};
    }
    if (version > Schema::currentVersion)
        return {Database::OpenError::NewerVersion, QString::number(version)};
    if (version < Schema::oldestVersion)
        return {Database::OpenError::Damaged, QString::number(version)};
    if (objects == 0)
        return {};
    Statement quickCheck(db, "PRAGMA quick_check(1)");
    if (!quickCheck.step())
        return SqliteCodes::openResult(db, quickCheck.resultCode());
    if (quickCheck.text(0) != QLatin1String("ok"))
        return {Database::OpenError::Damaged, quickCheck.text(0)};
    return {};
}

Database::OpenResult SchemaMigrator::apply(sqlite3 *db, int version)
{
    if (!Statement::execute(db, QStringLiteral("BEGIN IMMEDIATE")))
        return SqliteCodes::openResult(db, sqlite3_extended_errcode(db));
    if (!migrateTables(db, version) || !Statement::execute(db, QStringLiteral("COMMIT"))) {
        const Database::OpenResult result = SqliteCodes::openResult(db, sqlite3_extended_errcode(db));
        Statement::execute(db, QStringLiteral("ROLLBACK"));
        return result;
    }
    return {};
}

} // namespace tessaly
