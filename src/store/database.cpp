#include "store/database.h"

#include "store/schema.h"
#include "store/statement.h"
#include "store/transaction.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

namespace tessaly {

namespace {

// Marks a SQLite file as a Tessaly workspace ("TSLY").
constexpr int kApplicationId = 0x54534C59;

bool isIdentifier(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

QString columnFor(const TableSchema &table, const QString &field)
{
    if (field == table.keyField)
        return QStringLiteral("key");
    if (table.columnFields().contains(field))
        return quotedIdentifier(field);
    return QStringLiteral("json_extract(doc, '$.%1')").arg(field);
}

bool execSql(sqlite3 *db, const QString &sql)
{
    return sqlite3_exec(db, toUtf8(sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString errorText(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

Database::OpenResult failure(Database::OpenError error, const QString &detail)
{
    return {error, detail};
}

Database::OpenResult classify(int rc, sqlite3 *db)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB)
        return failure(Database::OpenError::NotWorkspace, errorText(db));
    if (primary == SQLITE_CORRUPT)
        return failure(Database::OpenError::Damaged, errorText(db));
    return failure(Database::OpenError::CannotOpen, errorText(db));
}

StoreError storeErrorOf(int rc)
{
    if ((rc & 0xff) == SQLITE_FULL)
        return StoreError::StorageFull;
    if (rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        return StoreError::KeyExists;
    return StoreError::Failed;
}

QStringList existingColumns(sqlite3 *db, const QString &table)
{
    QStringList columns;
    Statement info(db, toUtf8(QStringLiteral("PRAGMA table_xinfo(%1)").arg(quotedIdentifier(table))));
    while (info.step())
        columns.append(info.text(1));
    return columns;
}

qint64 singleInteger(sqlite3 *db, const char *sql, int *rc)
{
    Statement statement(db, sql);
    if (!statement.prepared()) {
        *rc = statement.resultCode();
        return 0;
    }
    if (!statement.step()) {
        *rc = statement.resultCode();
        return 0;
    }
    return statement.integer(0);
}

// Fills the column fields from the stored documents, which stay exactly as they are.
bool refreshColumns(sqlite3 *db, const TableSchema &table)
{
    QStringList assignments;
    for (const QString &field : table.columnFields()) {
        assignments.append(QStringLiteral("%1 = CASE WHEN json_valid(doc) THEN json_extract(doc, '$.%2') END")
                               .arg(quotedIdentifier(field), field));
    }
    return assignments.isEmpty() ||
           execSql(db, QStringLiteral("UPDATE %1 SET %2")
                           .arg(quotedIdentifier(table.name), assignments.join(QStringLiteral(", "))));
}

bool createTable(sqlite3 *db, const TableSchema &table, int version)
{
    // Column fields are plain columns the store fills from each record as it writes it (no type,
    // so values keep the kind json_extract would give). They come before the document so that
    // reading them never walks a large document's overflow pages.
    QStringList columns{QStringLiteral("key TEXT PRIMARY KEY NOT NULL")};
    for (const QString &field : table.columnFields())
        columns.append(quotedIdentifier(field));
    columns.append(QStringLiteral("doc TEXT NOT NULL"));
    if (!execSql(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                         .arg(quotedIdentifier(table.name), columns.join(QStringLiteral(", ")))))
        return false;

    const QStringList present = existingColumns(db, table.name);
    for (const QString &field : table.columnFields()) {
        if (!present.contains(field) &&
            !execSql(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                             .arg(quotedIdentifier(table.name), quotedIdentifier(field))))
            return false;
    }

    for (const IndexSpec &index : table.indexes) {
        if (index.since > version)
            continue;
        if (!execSql(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                             .arg(quotedIdentifier(table.name + QLatin1Char('_') + index.field),
                                  quotedIdentifier(table.name), quotedIdentifier(index.field))))
            return false;
    }
    if (table.name == QLatin1String("chapters")) {
        // The first covers the chapter list, so listing a long book reads only this index. The
        // second covers the words per book and per day of change (the shelf's totals, the day's
        // writing after every save) and is narrow enough to scan 50,000 chapters quickly.
        return execSql(db, QStringLiteral("CREATE INDEX IF NOT EXISTS chapters_list ON chapters(\"bookId\", "
                                          "\"sortOrder\", \"createdAt\", key, \"title\", \"status\", "
                                          "\"wordCount\", \"mood\")")) &&
               execSql(db, QStringLiteral("CREATE INDEX IF NOT EXISTS chapters_words ON chapters(\"bookId\", "
                                          "\"updatedAt\", \"wordCount\")"));
    }
    return true;
}

Database::OpenResult applySchema(sqlite3 *db, int version)
{
    if (!execSql(db, QStringLiteral("BEGIN IMMEDIATE")))
        return classify(sqlite3_errcode(db), db);
    int rc = SQLITE_OK;
    const bool upgrading = singleInteger(db, "PRAGMA user_version", &rc) < version;
    bool ok = rc == SQLITE_OK;
    for (const TableSchema &table : Schema::tables()) {
        if (!ok)
            break;
        if (table.since <= version)
            ok = createTable(db, table, version) && (!upgrading || refreshColumns(db, table));
    }
    ok = ok && execSql(db, QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId)) &&
         execSql(db, QStringLiteral("PRAGMA user_version = %1").arg(version));
    if (!ok) {
        const Database::OpenResult result = classify(sqlite3_errcode(db), db);
        execSql(db, QStringLiteral("ROLLBACK"));
        return result;
    }
    if (!execSql(db, QStringLiteral("COMMIT"))) {
        const Database::OpenResult result = classify(sqlite3_errcode(db), db);
        execSql(db, QStringLiteral("ROLLBACK"));
        return result;
    }
    return {};
}

struct FileIdentity
{
    int rc = SQLITE_OK;
    qint64 applicationId = 0;
    qint64 version = 0;
    qint64 objects = 0;
};

FileIdentity readIdentity(sqlite3 *db)
{
    FileIdentity identity;
    identity.applicationId = singleInteger(db, "PRAGMA application_id", &identity.rc);
    if (identity.rc == SQLITE_OK)
        identity.version = singleInteger(db, "PRAGMA user_version", &identity.rc);
    if (identity.rc == SQLITE_OK)
        identity.objects = singleInteger(db, "SELECT count(*) FROM sqlite_master", &identity.rc);
    return identity;
}

} // namespace

Database::Database(QObject *parent)
    : QObject(parent)
{}

Database::~Database()
{
    close();
}

Database::OpenResult Database::openHandle(const QString &path, sqlite3 **db)
{
    *db = nullptr;
    const int rc =
        sqlite3_open_v2(toUtf8(path).c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const OpenResult result =
            failure(OpenError::CannotOpen, *db ? errorText(*db) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close(*db);
        *db = nullptr;
        return result;
    }
    sqlite3_extended_result_codes(*db, 1);
    sqlite3_busy_timeout(*db, 5000);

    // Everything up to here only reads: a foreign or damaged file is left untouched.
    const FileIdentity identity = readIdentity(*db);
    OpenResult result;
    if (identity.rc != SQLITE_OK) {
        result = classify(identity.rc, *db);
    } else if (identity.applicationId != kApplicationId) {
        if (identity.applicationId != 0 || identity.version != 0 || identity.objects != 0)
            result = failure(OpenError::NotWorkspace, QString());
    } else if (identity.version > Schema::currentVersion) {
        result = failure(OpenError::NewerVersion, QString::number(identity.version));
    } else if (identity.version < Schema::oldestVersion) {
        result = failure(OpenError::Damaged, QString::number(identity.version));
    }
    if (result.ok() && identity.objects > 0) {
        Statement check(*db, "PRAGMA quick_check(1)");
        if (!check.step())
            result = classify(check.resultCode(), *db);
        else if (check.text(0) != QLatin1String("ok"))
            result = failure(OpenError::Damaged, check.text(0));
    }
    if (result.ok() && (!execSql(*db, QStringLiteral("PRAGMA journal_mode = WAL")) ||
                        !execSql(*db, QStringLiteral("PRAGMA synchronous = FULL")) ||
                        // Deleted text (an old key, a removed chapter) does not linger in the file.
                        !execSql(*db, QStringLiteral("PRAGMA secure_delete = FAST")) ||
                        // 16 MiB instead of 2: the indexes a large library's shelf scans stay in memory.
                        !execSql(*db, QStringLiteral("PRAGMA cache_size = -16384")))) {
        result = classify(sqlite3_errcode(*db), *db);
    }
    if (!result.ok()) {
        sqlite3_close(*db);
        *db = nullptr;
    }
    return result;
}

Database::OpenResult Database::open(const QString &path)
{
    close();
    sqlite3 *db = nullptr;
    OpenResult result = openHandle(path, &db);
    if (result.ok())
        result = applySchema(db, Schema::currentVersion);
    if (!result.ok()) {
        sqlite3_close(db);
        return result;
    }
    m_db = db;
    m_path = QFileInfo(path).absoluteFilePath();
    return result;
}

Database::OpenResult Database::createAtVersion(const QString &path, int version)
{
    sqlite3 *db = nullptr;
    OpenResult result = openHandle(path, &db);
    if (result.ok())
        result = applySchema(db, version);
    sqlite3_close(db);
    return result;
}

void Database::close()
{
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    m_parsed.clear();
}

int Database::schemaVersion() const
{
    int rc = SQLITE_OK;
    return int(singleInteger(m_db, "PRAGMA user_version", &rc));
}

std::vector<Record> Database::readRecords(const QString &sql, const QVariantList &values,
                                          const Record *scalar, Remember remember) const
{
    std::vector<Record> records;
    Statement statement(m_db, toUtf8(sql));
    int index = 1;
    if (scalar && !scalar->is_null())
        statement.bindJsonScalar(index++, *scalar);
    for (const QVariant &value : values)
        statement.bindVariant(index++, value);
    while (statement.step()) {
        const std::string_view document = statement.textView(0);
        if (const Record *known = m_parsed.find(document)) {
            records.push_back(*known);
            continue;
        }
        Record record = parseRecord(document);
        if (record.is_discarded())
            continue;
        if (remember == Remember::Yes)
            m_parsed.remember(std::string(document), record);
        records.push_back(std::move(record));
    }
    return records;
}

std::optional<Record> Database::get(const QString &table, const QString &key) const
{
    if (!Schema::table(table))
        return std::nullopt;
    std::vector<Record> found =
        readRecords(QStringLiteral("SELECT doc FROM %1 WHERE key = ?").arg(quotedIdentifier(table)), {key},
                    nullptr, Remember::Yes);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

std::vector<Record> Database::all(const QString &table) const
{
    if (!Schema::table(table))
        return {};
    return readRecords(QStringLiteral("SELECT doc FROM %1 ORDER BY key").arg(quotedIdentifier(table)));
}

std::vector<Record> Database::where(const QString &table, const QString &field, const Record &value,
                                    const QStringList &sortFields) const
{
    const TableSchema *schema = Schema::table(table);
    if (!schema || !isIdentifier(field))
        return {};
    QStringList order;
    for (const QString &sortField : sortFields) {
        if (!isIdentifier(sortField))
            return {};
        order.append(columnFor(*schema, sortField));
    }
    order.append(QStringLiteral("key"));
    const QString condition = value.is_null() ? QStringLiteral("%1 IS NULL") : QStringLiteral("%1 = ?");
    const QString sql = QStringLiteral("SELECT doc FROM %1 WHERE %2 ORDER BY %3")
                            .arg(quotedIdentifier(table), condition.arg(columnFor(*schema, field)),
                                 order.join(QStringLiteral(", ")));
    return readRecords(sql, {}, &value);
}

std::optional<Record> Database::firstWhere(const QString &table, const QString &field,
                                           const Record &value) const
{
    std::vector<Record> found = where(table, field, value);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

std::vector<Record> Database::newestFirst(const QString &table, const QString &field) const
{
    const TableSchema *schema = Schema::table(table);
    if (!schema || !isIdentifier(field))
        return {};
    return readRecords(QStringLiteral("SELECT doc FROM %1 ORDER BY %2 DESC, key")
                           .arg(quotedIdentifier(table), columnFor(*schema, field)));
}

std::optional<Record> Database::lastMatching(const QString &table,
                                             const std::function<bool(const Record &)> &match) const
{
    std::optional<Record> last;
    for (Record &record : all(table)) {
        if (match(record))
            last = std::move(record);
    }
    return last;
}

std::vector<Record> Database::chaptersOfBook(const QString &bookId) const
{
    return where(QStringLiteral("chapters"), QStringLiteral("bookId"), toUtf8(bookId),
                 {QStringLiteral("sortOrder"), QStringLiteral("createdAt")});
}

qint64 Database::count(const QString &table) const
{
    if (!Schema::table(table))
        return 0;
    const QList<QVariantList> rows =
        select(QStringLiteral("SELECT count(*) FROM %1").arg(quotedIdentifier(table)));
    return rows.isEmpty() ? 0 : rows.front().value(0).toLongLong();
}

QList<QVariantList> Database::select(const QString &sql, const QVariantList &values) const
{
    QList<QVariantList> rows;
    Statement statement(m_db, toUtf8(sql));
    // Only reads: a statement that would change the file is refused.
    if (!statement.prepared() || !statement.isReadOnly())
        return rows;
    int index = 1;
    for (const QVariant &value : values)
        statement.bindVariant(index++, value);
    while (statement.step()) {
        QVariantList row;
        row.reserve(statement.columnCount());
        for (int column = 0; column < statement.columnCount(); ++column)
            row.append(statement.value(column));
        rows.append(std::move(row));
    }
    return rows;
}

QString Database::keyOf(const QString &table, const Record &record) const
{
    const TableSchema *schema = Schema::table(table);
    if (!schema)
        return {};
    return textField(record, toUtf8(schema->keyField));
}

StoreResult Database::put(const QString &table, const Record &record)
{
    return transact({table}, [&](Transaction &tx) { tx.put(table, record); });
}

StoreResult Database::insert(const QString &table, const Record &record)
{
    return transact({table}, [&](Transaction &tx) { tx.insert(table, record); });
}

StoreResult Database::remove(const QString &table, const QString &key)
{
    return transact({table}, [&](Transaction &tx) { tx.remove(table, key); });
}

StoreResult Database::putMany(const QString &table, const std::vector<Record> &records)
{
    return transact({table}, [&](Transaction &tx) { tx.putMany(table, records); });
}

StoreResult Database::removeMany(const QString &table, const QStringList &keys)
{
    return transact({table}, [&](Transaction &tx) { tx.removeMany(table, keys); });
}

StoreResult Database::clear(const QString &table)
{
    return transact({table}, [&](Transaction &tx) { tx.clear(table); });
}

quint32 Database::dataVersion() const
{
    unsigned int version = 0;
    if (m_db)
        sqlite3_file_control(m_db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

StoreResult Database::transact(const QStringList &tables, const std::function<void(Transaction &)> &work)
{
    if (!m_db)
        return {StoreError::Failed, QStringLiteral("database not open")};
    if (m_inTransaction)
        return {StoreError::Failed, QStringLiteral("nested transaction")};
    if (!execSql(m_db, QStringLiteral("BEGIN IMMEDIATE")))
        return {storeErrorOf(sqlite3_extended_errcode(m_db)), errorText(m_db)};

    m_inTransaction = true;
    Transaction tx(*this, tables);
    StoreResult result;
    try {
        work(tx);
        if (!execSql(m_db, QStringLiteral("COMMIT")))
            result = {storeErrorOf(sqlite3_extended_errcode(m_db)), errorText(m_db)};
    } catch (const StoreFailure &failure) {
        result = {failure.error(), failure.detail()};
    } catch (const std::exception &exception) {
        result = {StoreError::Failed, QString::fromUtf8(exception.what())};
    }
    if (result.ok())
        m_committedVersion = dataVersion();
    else
        execSql(m_db, QStringLiteral("ROLLBACK"));
    m_inTransaction = false;

    if (result.ok() && !tx.writtenTables().isEmpty())
        Q_EMIT tablesChanged(tx.writtenTables());
    return result;
}

} // namespace tessaly
