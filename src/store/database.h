#pragma once

#include "store/documentmemo.h"
#include "store/record.h"
#include "store/statementcache.h"
#include "store/storeresult.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
class QTimer;

namespace tessaly {

class TableWriter;

class Transaction;

// The workspace database: 27 tables of JSON records under their primary keys (see Schema).
// Lives on one thread. After every committed transaction it emits tablesChanged once, naming the
// tables the transaction wrote. Commits by another connection to the same file (another program)
// are noticed within about a second and announced as a change of every table.
// Reading a table that is not in the schema is a programming error: it stops a debug build and
// reads as empty in a release build (a write to one fails).
class Database final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Database)

public:
    // ReadOnlyOutdated: the file cannot be written and is at an older schema version, so it cannot
    // be brought up to date.
    enum class OpenError { None, CannotOpen, NotWorkspace, Damaged, NewerVersion, ReadOnlyOutdated };
    struct OpenResult
    {
        OpenError error = OpenError::None;
        QString detail;
        bool ok() const { return error == OpenError::None; }
    };

    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    // Opens or creates the file and brings it to the current schema version. A file that is not
    // a workspace, is damaged or is newer is left exactly as it was. A workspace that cannot be
    // written (read-only medium, folder or file) opens read-only: it reads, and every write fails
    // with StoreError::ReadOnly.
    OpenResult open(const QString &path);
    // Opens an existing workspace at the current schema version for reading only; every write
    // fails with StoreError::ReadOnly. For the store's own background readers.
    OpenResult openForReading(const QString &path);
    // Creates a workspace at an older schema version; for upgrade tests and tools.
    static OpenResult createAtVersion(const QString &path, int version);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const { return m_readOnly; }
    QString path() const { return m_path; }
    int schemaVersion() const;

    // Reads. Records whose stored document does not parse are skipped.
    std::optional<Record> get(const QString &table, const QString &key) const;
    std::vector<Record> all(const QString &table) const;
    // Records whose indexed field equals value, sorted ascending by the given column fields
    // (primary-key order when none).
    std::vector<Record> where(const QString &table, const QString &field, const Record &value,
                              const QStringList &sortFields = {}) const;
    std::optional<Record> firstWhere(const QString &table, const QString &field, const Record &value) const;
    // The chapters of a book in their order: sortOrder, then createdAt as text.
    std::vector<Record> chaptersOfBook(const QString &bookId) const;
    qint64 count(const QString &table) const;
    // Runs reads (ReadQuery, get, where…) as one read transaction, so that they all see the same
    // moment of the file; returns what work returns. Reads together inside reads together join them.
    bool readTogether(const std::function<bool()> &work) const;
    // Runs writes with the space they free overwritten by zeros, for writes that replace a secret.
    void zeroingFreedSpace(const std::function<void()> &work);
    // All rows of a ReadQuery at once, for short results.
    QList<QVariantList> select(const QString &sql, const QVariantList &values = {}) const;

    // Writes; each is its own transaction.
    StoreResult put(const QString &table, const Record &record);
    StoreResult insert(const QString &table, const Record &record);
    StoreResult remove(const QString &table, const QString &key);
    StoreResult putMany(const QString &table, const std::vector<Record> &records);
    StoreResult removeMany(const QString &table, const QStringList &keys);
    StoreResult clear(const QString &table);

    // Runs reads and writes over the named tables as one transaction: every write is stored or
    // none. A write failure inside, or an exception, rolls everything back.
    StoreResult transact(const QStringList &tables, const std::function<void(Transaction &)> &work);

    // The raw connection, for the store's own classes and for tools and tests that must reach
    // SQLite directly. Features read through ReadQuery and write through transact.
    sqlite3 *handle() const { return m_db; }
    // Changes with every commit to the file, by this connection or any other: two equal readings
    // mean nothing was written in between.
    quint32 dataVersion() const;
    // The data version as this connection's last commit left it, read before anyone was told of
    // the commit and could write in answer.
    quint32 committedVersion() const { return m_committedVersion; }
    // The record a long document parses to, when this database wrote or read that exact text
    // lately; nullptr otherwise.
    const Record *knownParse(std::string_view document) const { return m_parsed.find(document); }

    // A commit this program makes through a second connection of its own (the background save) is
    // announced like this connection's commits, by the tables it wrote, never as an outside
    // change: expect it before the work starts, announce it once the work is done (empty tables
    // when nothing was committed).
    void expectCommitElsewhere();
    void announceCommitElsewhere(const QSet<QString> &tables);

public Q_SLOTS:
    // Announces commits by other connections since the last look; the store looks every second.
    void checkForOutsideChanges();

Q_SIGNALS:
    void tablesChanged(const QSet<QString> &tables);
    // Another connection committed: every table may have changed (tablesChanged follows).
    void changedOutside();

private:
    friend class Transaction;
    friend class ReadQuery;
    // Write: read-write, created when missing. Read: read-only. Immutable: read-only without
    // locks or the WAL, for a workspace whose folder cannot hold the WAL's shared-memory file.
    enum class Access { Write, Read, Immutable };
    // unwritable: the failure means the file or its folder cannot be written.
    static OpenResult openConnection(const QString &path, sqlite3 **db, Access access, bool *unwritable);
    static bool configure(sqlite3 *db, Access access);
    // Opens for writing; with readOnly given, a workspace that cannot be written opens read-only
    // and readOnly says so.
    static OpenResult openHandle(const QString &path, sqlite3 **db, bool *readOnly = nullptr);
    static OpenResult openReadHandle(const QString &path, sqlite3 **db);
    void adopt(sqlite3 *db, const QString &path, bool readOnly);
    // A read-only workspace cannot be upgraded: only the current schema version reads.
    static OpenResult checkReadable(sqlite3 *db);
    // rememberAs: the memo owner of the one record the read returns, so its parse is kept.
    std::vector<Record> readRecords(const QString &sql, const QVariantList &values = {},
                                    const Record *scalar = nullptr,
                                    const std::string *rememberAs = nullptr) const;
    QString keyOf(const QString &table, const Record &record) const;
    TableWriter &writerFor(const QString &table);
    qint64 outsideVersion() const;

    sqlite3 *m_db = nullptr;
    QString m_path;
    bool m_inTransaction = false;
    bool m_readOnly = false;
    quint32 m_committedVersion = 0;
    qint64 m_outsideVersion = 0;
    int m_commitsElsewhere = 0;
    QTimer *m_outsideWatch = nullptr;
    mutable DocumentMemo m_parsed;
    mutable StatementCache m_statements;
    std::map<QString, std::unique_ptr<TableWriter>> m_writers;
};

} // namespace tessaly
