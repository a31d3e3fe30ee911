/*
 * Opens a SQLite workspace, reads its JSON documents as records and runs writes as transactions
 * that are announced after their commit. Opening goes from a checked connection through the schema
 * step to adopt(), which starts the watch for commits from elsewhere. Record reads meet in
 * readRecords(), which shares cached statements and already parsed documents, and the single-table
 * writes all pass through transact(). The flag m_inTransaction ties these together: it refuses
 * nested writes, lets grouped reads join a running write and keeps the watch quiet meanwhile.
 */
#include "store/database.h"

#include "store/readquery.h"
#include "store/schema.h"
#include "store/schemamigrator.h"
#include "store/sqlitecodes.h"
#include "store/statement.h"
#include "store/tablenames.h"
#include "store/tablewriter.h"
#include "store/transaction.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>

namespace tessaly {

namespace {

// How often the store looks for commits by other programs.
constexpr int kOutsideWatchMs = 1000;

// SQLite binds values but not column names, so where() has to build field names into the SQL text
// and checks their form here first: createdAt passes, created-at does not.
bool isIdentifier(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// The key field is stored in the column key, and fields with a column of their own are read from
// it. Any other field is taken out of the document: a field xyz becomes json_extract(doc,
// '$.xyz').
QString columnFor(const TableSchema &table, const QString &field)
{
    if (field == table.keyField)
        return QStringLiteral("key");
    if (table.columnFields().contains(field))
        return quotedIdentifier(field);
    return QStringLiteral("json_extract(doc, '$.%1')").arg(field);
}

// The file as a URI marked immutable; encoded, so '?', '#' and '%' in the path stay part of it.
std::string immutableUri(const QString &path)
{
    return (QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1")
        .toStdString();
}

// QFileInfo reports size 0 for a file that does not exist, so a missing WAL and an empty one both
// count as no content.
bool hasWalContent(const QString &path)
{
    return QFileInfo(path + QStringLiteral("-wal")).size() > 0;
}

QSet<QString> allTables()
{
    QSet<QString> names;
    for (const TableSchema &table : Schema::tables())
        names.insert(table.name);
    return names;
}

} // namespace

Database::Database(QObject *parent)
    : QObject(parent)
    , m_outsideWatch(new QTimer(this))
{
    m_outsideWatch->setInterval(kOutsideWatchMs);
    connect(m_outsideWatch, &QTimer::timeout, this, &Database::checkForOutsideChanges);
}

Database::~Database()
{
    close();
}

// On success the caller owns *db; on failure it is closed and null. The schema check comes before
// configure() because switching to WAL may write to the file, which must not happen to one that is
// not a workspace.
Database::OpenResult Database::openConnection(const QString &path, sqlite3 **db, Access access,
                                              bool *unwritable)
{
    *db = nullptr;
    const bool immutable = access == Access::Immutable;
    const std::string target = immutable ? immutableUri(path) : toUtf8(path);
    const int flags = access == Access::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                              : SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
    int code = sqlite3_open_v2(target.c_str(), db, flags, nullptr);
    OpenResult result;
    if (code != SQLITE_OK) {
        result = {OpenError::CannotOpen,
                  *db ? QString::fromUtf8(sqlite3_errmsg(*db)) : QString::fromUtf8(sqlite3_errstr(code))};
    } else {
        sqlite3_extended_result_codes(*db, 1);
        // A lock held by another connection is waited for up to five seconds before a call fails
        // as busy.
        sqlite3_busy_timeout(*db, 5000);
        // Everything up to here only reads: a foreign or damaged file is left untouched.
        result = SchemaMigrator::check(*db);
        // Read at once, before a further call on the connection replaces it; the unwritable test
        // below needs the code as well as the result.
        code = sqlite3_extended_errcode(*db);
    }
    // SQLite quietly opens a file it may not write read-only; the caller asked for writing.
    if (result.ok() && access == Access::Write && sqlite3_db_readonly(*db, "main") == 1) {
        // Setting the code too lets the unwritable test below judge this case like an open that
        // failed outright, so openHandle() can fall back to reading.
        code = SQLITE_READONLY;
        result = {OpenError::CannotOpen, QString::fromUtf8(sqlite3_errstr(code))};
    }
    if (result.ok() && !configure(*db, access)) {
        code = sqlite3_extended_errcode(*db);
        result = SqliteCodes::openResult(*db, code);
    }
    *unwritable = result.error == OpenError::CannotOpen && SqliteCodes::meansUnwritable(code);
    if (!result.ok()) {
        // SQLite can hand out a handle even when opening fails, and it must still be closed.
        // Closing a null handle does nothing.
        sqlite3_close(*db);
        *db = nullptr;
    }
    return result;
}

bool Database::configure(sqlite3 *db, Access access)
{
    // 16 MiB instead of 2: the indexes a large library's shelf scans stay in memory.
    if (!Statement::execute(db, QStringLiteral("PRAGMA cache_size = -16384")))
        return false;
    // The journal mode is kept in the file, but synchronous and secure_delete belong to the
    // connection and have to be set on every open. Read connections stop here, since these
    // settings concern writing.
    return access != Access::Write ||
           (Statement::execute(db, QStringLiteral("PRAGMA journal_mode = WAL")) &&
            Statement::execute(db, QStringLiteral("PRAGMA synchronous = FULL")) &&
            // Deleted text (an old key, a removed chapter) does not linger in the file.
            Statement::execute(db, QStringLiteral("PRAGMA secure_delete = FAST")));
}

// Tries to write first and falls back to reading only when the failure means unwritable and the
// caller passed readOnly. Without that pointer the write failure is returned as it is, which
// createAtVersion() relies on.
Database::OpenResult Database::openHandle(const QString &path, sqlite3 **db, bool *readOnly)
{
    bool unwritable = false;
    const OpenResult writing = openConnection(path, db, Access::Write, &unwritable);
    if (!unwritable || !readOnly)
        return writing;
    const OpenResult reading = openReadHandle(path, db);
    *readOnly = reading.ok();
    // A read attempt that finds something more telling, such as a damaged file, replaces the write
    // error. If reading cannot open the file either, the write error is kept, because writing was
    // what was asked for.
    return reading.ok() || reading.error != OpenError::CannotOpen ? reading : writing;
}

Database::OpenResult Database::openReadHandle(const QString &path, sqlite3 **db)
{
    bool unwritable = false;
    OpenResult reading = openConnection(path, db, Access::Read, &unwritable);
    // Reading a WAL database needs its shared-memory file beside it; where that cannot be made
    // and no writer left one, no writer is at work and nothing waits in the WAL: the file alone
    // is the whole workspace and may be read as unchanging.
    if (unwritable && !hasWalContent(path))
        reading = openConnection(path, db, Access::Immutable, &unwritable);
    return reading;
}

Database::OpenResult Database::checkReadable(sqlite3 *db)
{
    // The result code is tested before the number is used, so a failed read is reported as an
    // error and never judged as a version.
    int rc = SQLITE_OK;
    const qint64 version = Statement::singleInteger(db, "PRAGMA user_version", &rc);
    if (rc != SQLITE_OK)
        return SqliteCodes::openResult(db, rc);
    if (version == Schema::currentVersion)
        return {};
    // An empty file would have to become a workspace, an older one be upgraded: both write.
    if (version == 0)
        return {OpenError::CannotOpen, QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY))};
    return {OpenError::ReadOnlyOutdated, QString::number(version)};
}

Database::OpenResult Database::open(const QString &path)
{
    // The previous database is closed before the new one is tried, so a failed open leaves this
    // object closed and not on the old file.
    close();
    sqlite3 *db = nullptr;
    bool readOnly = false;
    OpenResult result = openHandle(path, &db, &readOnly);
    if (result.ok())
        result = readOnly ? checkReadable(db) : SchemaMigrator::apply(db, Schema::currentVersion);
    if (!result.ok()) {
        // After a failed openHandle() db is already null and this does nothing; it matters when
        // the version step fails on an open connection.
        sqlite3_close(db);
        return result;
    }
    adopt(db, path, readOnly);
    return result;
}

Database::OpenResult Database::openForReading(const QString &path)
{
    close();
    sqlite3 *db = nullptr;
    OpenResult result = openReadHandle(path, &db);
    if (result.ok())
        result = checkReadable(db);
    if (!result.ok()) {
        sqlite3_close(db);
        return result;
    }
    adopt(db, path, true);
    return result;
}

// Takes ownership of db, which close() releases. The outside version is read through m_db, so that
// is set first, and before the watch starts, so the first tick compares with the state at opening
// instead of announcing a change of every table.
void Database::adopt(sqlite3 *db, const QString &path, bool readOnly)
{
    m_db = db;
    m_readOnly = readOnly;
    m_path = QFileInfo(path).absoluteFilePath();
    m_outsideVersion = outsideVersion();
    m_outsideWatch->start();
}

Database::OpenResult Database::createAtVersion(const QString &path, int version)
{
    sqlite3 *db = nullptr;
    OpenResult result = openHandle(path, &db);
    if (result.ok())
        result = SchemaMigrator::apply(db, version);
    sqlite3_close(db);
    return result;
}

void Database::close()
{
    // Safe to repeat, since a closed database has a null m_db. The path is not cleared, so path()
    // still names the file that was open last.
    m_outsideWatch->stop();
    m_writers.clear();
    // Prepared statements must be gone before the connection: sqlite3_close() refuses with
    // SQLITE_BUSY while any are left. The writers hold the connection too and go with them.
    m_statements.clear();
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    m_readOnly = false;
    m_parsed.clear();
}

int Database::schemaVersion() const
{
    int rc = SQLITE_OK;
    return int(Statement::singleInteger(m_db, "PRAGMA user_version", &rc));
}

// Expects the document in the first column of the query. Values are bound in order from
// placeholder 1, after the scalar if there is one.
std::vector<Record> Database::readRecords(const QString &sql, const QVariantList &values,
                                          const Record *scalar, const std::string *rememberAs) const
{
    std::vector<Record> records;
    std::string text = toUtf8(sql);
    StatementCache::Owned statement = m_statements.take(m_db, text);
    int index = 1;
    // A null scalar takes no placeholder, because where() writes IS NULL for it; binding it anyway
    // would shift the values that follow.
    if (scalar && !scalar->is_null())
        statement->bindJsonScalar(index++, *scalar);
    for (const QVariant &value : values)
        statement->bindVariant(index++, value);
    while (statement->step()) {
        const std::string_view document = statement->textView(0);
        // A known text skips the parse. The record is copied into the result, so a caller that
        // changes its own leaves the remembered one as it was.
        if (const Record *known = m_parsed.find(document)) {
            records.push_back(*known);
            continue;
        }
        Record record = parseRecord(document);
        if (record.is_discarded())
            continue;
        // The text is copied because the view does not own it, and the memo keeps it beyond this
        // row.
        if (rememberAs)
            m_parsed.remember(*rememberAs, std::string(document), record);
        records.push_back(std::move(record));
    }
    m_statements.giveBack(std::move(text), std::move(statement));
    return records;
}

std::optional<Record> Database::get(const QString &table, const QString &key) const
{
    if (!Schema::readable(table))
        return std::nullopt;
    const std::string owner = DocumentMemo::owner(table, key);
    std::vector<Record> found =
        readRecords(QStringLiteral("SELECT doc FROM %1 WHERE key = ?").arg(quotedIdentifier(table)), {key},
                    nullptr, &owner);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

std::vector<Record> Database::all(const QString &table) const
{
    if (!Schema::readable(table))
        return {};
    return readRecords(QStringLiteral("SELECT doc FROM %1 ORDER BY key").arg(quotedIdentifier(table)));
}

std::vector<Record> Database::where(const QString &table, const QString &field, const Record &value,
                                    const QStringList &sortFields) const
{
    const TableSchema *schema = Schema::readable(table);
    if (!schema || !isIdentifier(field))
        return {};
    QStringList order;
    for (const QString &sortField : sortFields) {
        if (!isIdentifier(sortField))
            return {};
        order.append(columnFor(*schema, sortField));
    }
    // The key settles ties, so two chapters with equal sortOrder and createdAt come out in the
    // same order on each read.
    order.append(QStringLiteral("key"));
    // In SQL a comparison with = NULL matches no row, so a null value needs a condition of its
    // own.
    const QString condition = value.is_null() ? QStringLiteral("%1 IS NULL") : QStringLiteral("%1 = ?");
    const QString sql = QStringLiteral("SELECT doc FROM %1 WHERE %2 ORDER BY %3")
                            .arg(quotedIdentifier(table), condition.arg(columnFor(*schema, field)),
                                 order.join(QStringLiteral(", ")));
    return readRecords(sql, {}, &value);
}

std::optional<Record> Database::firstWhere(const QString &table, const QString &field,
                                           const Record &value) const
{
    // All matches are read and the first by key is returned, so among duplicates the smallest key
    // wins.
    std::vector<Record> found = where(table, field, value);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

std::vector<Record> Database::chaptersOfBook(const QString &bookId) const
{
    return where(Tables::chapters, QStringLiteral("bookId"), toUtf8(bookId),
                 {QStringLiteral("sortOrder"), QStringLiteral("createdAt")});
}

qint64 Database::count(const QString &table) const
{
    if (!Schema::readable(table))
        return 0;
    // Counts rows without parsing them, so the number can be higher than the size of all(), which
    // skips documents that do not parse.
    const QList<QVariantList> rows =
        select(QStringLiteral("SELECT count(*) FROM %1").arg(quotedIdentifier(table)));
    return rows.isEmpty() ? 0 : rows.front().value(0).toLongLong();
}

// Returns false without running work when the transaction cannot begin. Otherwise work must only
// read: its return value does not decide between commit and rollback.
bool Database::readTogether(const std::function<bool()> &work) const
{
    // Inside a transaction (reads run together already, or a write) the work joins it.
    if (!m_db || m_inTransaction || !sqlite3_get_autocommit(m_db))
        return work();
    if (!Statement::execute(m_db, QStringLiteral("BEGIN")))
        return false;
    bool ok = false;
    try {
        ok = work();
    } catch (...) {
        // Without the rollback the connection would stay inside the transaction, and a later
        // transact() could not begin.
        Statement::execute(m_db, QStringLiteral("ROLLBACK"));
        throw;
    }
    // Ends the read transaction even when work returned false, since there is nothing to undo.
    Statement::execute(m_db, QStringLiteral("COMMIT"));
    return ok;
}

// ON overwrites all freed content, while FAST does so only where it costs no extra disk access.
// Both ways out go back to FAST, the setting configure() chose, or every later write would pay for
// the stricter mode.
void Database::zeroingFreedSpace(const std::function<void()> &work)
{
    Statement::execute(m_db, QStringLiteral("PRAGMA secure_delete = ON"));
    try {
        work();
    } catch (...) {
        Statement::execute(m_db, QStringLiteral("PRAGMA secure_delete = FAST"));
        throw;
    }
    Statement::execute(m_db, QStringLiteral("PRAGMA secure_delete = FAST"));
}

QList<QVariantList> Database::select(const QString &sql, const QVariantList &values) const
{
    QList<QVariantList> rows;
    ReadQuery query(*this, toUtf8(sql), values);
    while (query.next()) {
        QVariantList row;
        row.reserve(query.columnCount());
        for (int column = 0; column < query.columnCount(); ++column)
            row.append(query.value(column));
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

// Creates the writer on first use and keeps it until close(), as it is tied to the current
// connection. The table must be in the schema, because the lookup is dereferenced without a test.
// The returned reference survives later additions to the map.
TableWriter &Database::writerFor(const QString &table)
{
    std::unique_ptr<TableWriter> &writer = m_writers[table];
    if (!writer)
        writer = std::make_unique<TableWriter>(m_db, *Schema::table(table));
    return *writer;
}

StoreResult Database::put(const QString &table, const Record &record)
{
    // This and the five writes below wrap one call in a transaction of their own. Inside the work
    // of transact() they are refused as nested, so code there writes through the Transaction it
    // was given.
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

// Reports failures in the result: a write inside work fails by throwing StoreFailure, which ends
// here like other standard exceptions. The whole transaction is then rolled back and nothing is
// announced.
StoreResult Database::transact(const QStringList &tables, const std::function<void(Transaction &)> &work)
{
    if (!m_db)
        return {StoreError::Failed, QStringLiteral("database not open")};
    if (m_inTransaction)
        return {StoreError::Failed, QStringLiteral("nested transaction")};
    if (m_readOnly)
        return {StoreError::ReadOnly, QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY))};
    // IMMEDIATE takes the write lock at the start, so no other connection can commit between what
    // work reads and what it writes, and waiting for the lock happens before work has done
    // anything. Inside readTogether() this fails, as SQLite does not nest transactions.
    if (!Statement::execute(m_db, QStringLiteral("BEGIN IMMEDIATE")))
        return SqliteCodes::storeResult(m_db, sqlite3_extended_errcode(m_db));

    m_inTransaction = true;
    Transaction tx(*this, tables);
    StoreResult result;
    try {
        work(tx);
        // A failed commit takes the same path as a failed write: the result is no longer ok, so
        // the rollback below runs.
        if (!Statement::execute(m_db, QStringLiteral("COMMIT")))
            result = SqliteCodes::storeResult(m_db, sqlite3_extended_errcode(m_db));
    } catch (const StoreFailure &failure) {
        result = {failure.error(), failure.detail()};
    } catch (const std::exception &exception) {
        result = {StoreError::Failed, QString::fromUtf8(exception.what())};
    }
    if (result.ok())
        m_committedVersion = dataVersion();
    else
        Statement::execute(m_db, QStringLiteral("ROLLBACK"));
    // Cleared before the signal, so a slot that answers tablesChanged may start a transaction of
    // its own.
    m_inTransaction = false;

    if (result.ok() && !tx.writtenTables().isEmpty())
        Q_EMIT tablesChanged(tx.writtenTables());
    return result;
}

qint64 Database::outsideVersion() const
{
    // Unlike the file's data version, this one stays the same across this connection's commits.
    int rc = SQLITE_OK;
    return Statement::singleInteger(m_db, "PRAGMA data_version", &rc);
}

void Database::expectCommitElsewhere()
{
    // A counter and not a flag, as several commits may be under way at once.
    ++m_commitsElsewhere;
}

void Database::announceCommitElsewhere(const QSet<QString> &tables)
{
    // Stops at zero, so an announcement without a matching expectation cannot leave the counter
    // negative and upset later ones.
    m_commitsElsewhere = std::max(0, m_commitsElsewhere - 1);
    // The baseline moves only when the last expected commit is done. With two expected, the first
    // announcement leaves the counter at 1 and the old baseline; the second brings it to 0 and
    // takes the new version, so the watch does not report either again.
    if (m_commitsElsewhere == 0 && m_db)
        m_outsideVersion = outsideVersion();
    if (!tables.isEmpty())
        Q_EMIT tablesChanged(tables);
}

void Database::checkForOutsideChanges()
{
    // While a commit of our own is under way elsewhere, the version change is ours to announce.
    if (!m_db || m_inTransaction || m_commitsElsewhere > 0)
        return;
    const qint64 version = outsideVersion();
    if (version == m_outsideVersion)
        return;
    // Stored before the signals, so a slot that leads back here finds no difference and does not
    // announce the same change twice.
    m_outsideVersion = version;
    Q_EMIT changedOutside();
    Q_EMIT tablesChanged(allTables());
}

} // namespace tessaly
