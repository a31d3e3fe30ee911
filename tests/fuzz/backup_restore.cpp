// Restoring a backup document (the input) over a workspace that holds other records.
// Invariant: a restore either changes nothing or replaces everything: when it fails every table
// is exactly as it was; when it succeeds no record from before survives (but the ones the
// document itself holds) and no more records are stored than the document gave.
#include "export/backupdocument.h"
#include "export/backuprestore.h"
#include "fuzzsupport.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/transaction.h"

#include <QBuffer>
#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace tessaly;

namespace {

const char kSentinel[] = "fuzz-sentinel-record";

Database *database = nullptr;

QMap<QString, std::vector<std::string>> snapshot()
{
    QMap<QString, std::vector<std::string>> tables;
    for (const QString &table : backupTables()) {
        for (const Record &record : database->all(table))
            tables[table].push_back(serializeRecord(record));
    }
    return tables;
}

// One record under a key no real workspace uses in every backup table.
void plantSentinels()
{
    const StoreResult planted = database->transact(backupTables(), [](Transaction &tx) {
        for (const QString &table : backupTables()) {
            Record record = Record::object();
            record[toUtf8(Schema::table(table)->keyField)] = kSentinel;
            tx.put(table, record);
        }
    });
    FUZZ_CHECK(planted.ok());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::ensureApplication();
    // In memory where the system offers it: the store syncs every commit.
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir directory(base + QStringLiteral("/tessaly-fuzz-XXXXXX"));
    database = new Database;
    FUZZ_CHECK(database->open(directory.filePath(QStringLiteral("workspace.db"))).ok());
    // Durability is not what this target looks at; syncing every commit would halve its speed.
    sqlite3_exec(database->handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 256 * 1024)
        return 0;
    plantSentinels();
    const auto before = snapshot();
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer document(&bytes);
    document.open(QIODevice::ReadOnly);
    const RestoreResult result = restoreBackupDocument(*database, document);
    const auto after = snapshot();
    if (!result.ok()) {
        FUZZ_CHECK(after == before);
        return 0;
    }
    qint64 stored = 0;
    const bool documentNamesSentinel = bytes.contains(kSentinel);
    for (auto table = after.cbegin(); table != after.cend(); ++table) {
        stored += qint64(table->size());
        for (const std::string &record : *table)
            FUZZ_CHECK(documentNamesSentinel || record.find(kSentinel) == std::string::npos);
    }
    FUZZ_CHECK(stored <= result.records);
    return 0;
}
