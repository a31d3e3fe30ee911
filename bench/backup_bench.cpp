// Backup and restore of a large workspace against the raw work they cannot avoid: reading every
// document into one file, and inserting every document in one transaction.
#include "export/backupdocument.h"
#include "export/backuprestore.h"
#include "export/exportfiles.h"
#include "store/database.h"
#include "store/statement.h"
#include "store/transaction.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace tessaly;

namespace {

// Builds one workspace on first use: a filled source database, a backup file exported from it, an
// empty target database and an in-memory copy of every backed-up document. Two benchmarks read the
// source, one plainly and one through the backup, and two write the target, one plainly and one
// through the restore. RatioReporter keeps their times by name, and main divides each operation by
// its raw counterpart. One more restore after the timed runs measures memory.
constexpr int kChapters = 3000;
constexpr int kChapterChars = 3000; // 9 million characters in all
constexpr int kPictures = 300;
// Together the pictures carry 30,720,000 bytes of payload, about 29 MiB, which puts them in the
// same range as the chapter text.
constexpr int kPictureBytes = 100 * 1024;

struct StoredDocument
{
    QString table;
    QString key;
    std::string doc;
};

struct Workspace
{
    QTemporaryDir dir;
    Database source;
    Database target;
    QString backupPath;
    std::vector<StoredDocument> documents;
    qint64 backupBytes = 0;

    Workspace()
    {
        source.open(dir.filePath(QStringLiteral("source.sqlite")));
        target.open(dir.filePath(QStringLiteral("target.sqlite")));
        // The order matters: the export needs the filled source, and restore later reads the file
        // written here.
        fill();
        backupPath = dir.filePath(QStringLiteral("backup.json"));
        exportFullBackup(source, backupPath);
        backupBytes = QFile(backupPath).size();
        for (const QString &table : backupTables()) {
            Statement rows(source.handle(), toUtf8(QStringLiteral("SELECT key, doc FROM \"%1\"").arg(table)));
            while (rows.step())
                documents.push_back({table, rows.text(0), std::string(rows.textView(1))});
        }
    }

    void fill()
    {
        const QString ideographs = QStringLiteral("天地玄黃宇宙洪荒日月盈昃辰宿列張寒來暑往秋收冬藏");
        QString content;
        // Every 40th character is preceded by a seven-character paragraph break, so 40 rounds add
        // 47 characters. After 63 such groups the size is 2,961; the next round makes it 2,969 and
        // 31 more reach exactly 3,000. For other lengths the last round can overshoot, which
        // left() trims below.
        for (int i = 0; content.size() < kChapterChars; ++i)
            content +=
                (i % 40 == 0 ? QStringLiteral("</p><p>") : QString()) + ideographs.at(i % ideographs.size());
        const std::string picture = "data:image/jpeg;base64," + std::string(kPictureBytes, 'Q');
        // The list names the three tables the lambda writes. All 3,310 records go in as one
        // transaction, which spares a commit for each of them.
        source.transact({QStringLiteral("books"), QStringLiteral("chapters"), QStringLiteral("assets")},
                        [&](Transaction &tx) {
                            for (int b = 0; b < 10; ++b)
                                tx.put(QStringLiteral("books"),
                                       Record{{"id", "book-" + std::to_string(b)}, {"title", "書"}});
                            for (int c = 0; c < kChapters; ++c) {
                                tx.put(QStringLiteral("chapters"),
                                       Record{{"id", newRecordId().toStdString()},
                                              {"bookId", "book-" + std::to_string(c % 10)},
                                              {"title", "第" + std::to_string(c) + "章"},
                                              {"content", toUtf8(content.left(kChapterChars))},
                                              {"summary", ""},
                                              {"status", "draft"},
                                              {"sortOrder", c},
                                              {"wordCount", kChapterChars},
                                              {"createdAt", "2026-03-05T10:00:00.000Z"},
                                              {"updatedAt", "2026-03-05T10:00:00.000Z"}});
                            }
                            for (int p = 0; p < kPictures; ++p) {
                                tx.put(QStringLiteral("assets"),
                                       Record{{"id", newRecordId().toStdString()},
                                              {"ownerType", "book"},
                                              {"ownerId", "book-0"},
                                              {"kind", "gallery"},
                                              {"dataUrl", picture},
                                              {"createdAt", "2026-03-05T10:00:00.000Z"}});
                            }
                        });
    }
};

Workspace &workspace()
{
    static Workspace instance;
    return instance;
}

void rawReadToFile(benchmark::State &state)
{
    Workspace &w = workspace();
    const QString path = w.dir.filePath(QStringLiteral("raw.txt"));
    for (auto _ : state) {
        // Opening for writing truncates the file, so each iteration writes it from the start.
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        for (const QString &table : backupTables()) {
            Statement rows(w.source.handle(), toUtf8(QStringLiteral("SELECT doc FROM \"%1\"").arg(table)));
            while (rows.step()) {
                const std::string_view doc = rows.textView(0);
                out.write(doc.data(), qint64(doc.size()));
            }
        }
        // Hands QFile's own buffer to the system first; fsync can force to disk only what the
        // system has already received.
        out.flush();
        ::fsync(out.handle());
    }
}

void backup(benchmark::State &state)
{
    Workspace &w = workspace();
    // A file of its own, so that the backup which restore reads is left alone.
    const QString path = w.dir.filePath(QStringLiteral("bench-backup.json"));
    for (auto _ : state)
        benchmark::DoNotOptimize(exportFullBackup(w.source, path).ok);
}

void rawInsert(benchmark::State &state)
{
    Workspace &w = workspace();
    sqlite3 *db = w.target.handle();
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // Clears what the previous iteration inserted, so the tables do not grow from one
        // iteration to the next. The deletion is part of the measured time.
        for (const QString &table : backupTables())
            Statement(db, toUtf8(QStringLiteral("DELETE FROM \"%1\"").arg(table))).exec();
        for (const StoredDocument &d : w.documents) {
            // SQLite cannot bind a table name as a parameter, so the name goes into the SQL text
            // and a statement is built for each document. That cost counts towards the baseline.
            Statement insert(
                db, toUtf8(QStringLiteral("INSERT INTO \"%1\" (key, doc) VALUES (?, ?)").arg(d.table)));
            insert.bindText(1, d.key);
            insert.bindText(2, std::string_view(d.doc));
            insert.exec();
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
}

void restore(benchmark::State &state)
{
    Workspace &w = workspace();
    // Works on the same target as rawInsert. Run in registration order, it therefore starts with
    // tables that already hold a full set of documents.
    for (auto _ : state)
        benchmark::DoNotOptimize(restoreBackupFile(w.target, w.backupPath).ok());
}

// A fixed iteration count becomes part of the name, as in "backup/iterations:5", and main looks
// the times up under that full name. If the count changes here but not there, the map returns 0
// for the missing entry and the ratio is meaningless.
BENCHMARK(rawReadToFile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(backup)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(rawInsert)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(restore)->Unit(benchmark::kMillisecond)->Iterations(5);

class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Stores the wall-clock time per iteration in the benchmark's own unit, so both sides of a
        // ratio must be registered with the same unit. The usual console output still follows.
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

long statusKiB(const char *field)
{
    long value = 0;
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        // For "VmRSS" the pattern matches a line such as "VmRSS:   2048 kB" and gives 2048; the
        // space in the pattern accepts any run of tabs and blanks. Other lines fail on the literal
        // part and leave value untouched, so a missing field or an unreadable file returns 0.
        const std::string pattern = std::string(field) + ": %ld kB";
        while (std::fgets(line, sizeof line, status)) {
            if (std::sscanf(line, pattern.c_str(), &value) == 1)
                break;
        }
        std::fclose(status);
    }
    return value;
}

// How far a restore raises the resident memory above what the process already held (Linux: the
// high-water mark is reset first).
long restoreGrowthKiB()
{
    if (FILE *reset = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", reset);
        // The text sits in the stdio buffer until the file is closed, so the reset takes effect
        // here, before the first reading. If the file cannot be opened, the mark keeps the peak of
        // the earlier benchmarks and the growth comes out too large.
        std::fclose(reset);
    }
    Workspace &w = workspace();
    // main has already called workspace(), so the documents held in memory are part of this
    // starting value and not of the growth.
    const long before = statusKiB("VmRSS");
    restoreBackupFile(w.target, w.backupPath);
    return statusKiB("VmHWM") - before;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double backupRatio =
        reporter.times["backup/iterations:5"] / reporter.times["rawReadToFile/iterations:5"];
    const double restoreRatio =
        reporter.times["restore/iterations:5"] / reporter.times["rawInsert/iterations:5"];
    const double document = double(workspace().backupBytes) / (1024 * 1024);
    // Measured after the timed runs, so resetting the mark and the extra restore do not touch
    // their figures.
    const long growth = restoreGrowthKiB();
    std::printf("backup  / raw read to file: %.2f (limit 2)\n", backupRatio);
    std::printf("restore / raw insert:       %.2f (limit 1.3)\n", restoreRatio);
    // The factor turns KiB into MiB before dividing: 122,880 KiB of growth for a 60 MiB document
    // is 120 / 60 = 2. The limits are just printed; exceeding one does not change the exit code.
    std::printf("restore memory growth: %ld KiB for a %.0f MiB document (%.3f x; limit 3)\n", growth,
                document, double(growth) / 1024 / document);
    return 0;
}
