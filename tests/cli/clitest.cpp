/*
 * Runs the command-line program as a separate process on a temporary workspace and checks its exit
 * code, its two output streams and what is left in the database. The fixture writes through m_db,
 * the child process opens the same file by its path, and the tests then read the result back in
 * this process. Besides the plain commands, it covers failing ones, restores killed part way
 * through and the memory used by a very large restore. Those last two share writeLargeDocument,
 * and close m_db before other processes work on the files.
 */
#include "app/workspacelock.h"
#include "backupfixture.h"
#include "export/backupdocument.h"
#include "export/backuprestore.h"
#include "export/bookbundle.h"
#include "export/markdownexport.h"
#include "store/clock.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <sys/resource.h>

#include <iostream>

namespace tessaly {
namespace {

using test::cliPath;
using test::CliRun;
using test::runCli;

class CliTest : public test::WorkspaceTest
{
protected:
    // One book with one chapter is the baseline: tests that expect nothing to change check for a
    // count of 1 in both tables.
    void SetUp() override
    {
        test::WorkspaceTest::SetUp();
        ASSERT_TRUE(
            m_db.put(QStringLiteral("books"),
                     Record::parse(R"({"id":"b1","title":"青雲志","category":"novel","status":"draft"})")));
        ASSERT_TRUE(m_db.put(QStringLiteral("chapters"),
                             Record::parse(R"({"id":"c1","bookId":"b1","title":"一","sortOrder":0})")));
    }

    QString dbPath() const { return m_db.path(); }
};

TEST_F(CliTest, InfoReportsSchemaVersionAndRecordsPerTable)
{
    const CliRun run = runCli({QStringLiteral("--db"), dbPath(), QStringLiteral("info")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Record info = Record::parse(run.out.toStdString());
    // The version and the number of tables are fixed here on purpose, so a change of schema has to
    // be followed by a change of these two numbers.
    EXPECT_EQ(info["schemaVersion"], 6);
    EXPECT_EQ(info["tables"].size(), 27u);
    EXPECT_EQ(info["tables"]["books"], 1);
    EXPECT_EQ(info["tables"]["notes"], 0);
}

TEST_F(CliTest, WordCountPrintsABareNumber)
{
    // Each Chinese character counts as one and so does each run of Latin letters or digits: 你, 好,
    // world, It's and 2024 make 5. Punctuation adds nothing.
    EXPECT_EQ(runCli({QStringLiteral("wordcount")}, "你好，world! It's 2024.").out, QByteArray("5\n"));
    // With --html the tags are not counted and &nbsp; separates words: Hello, world, 再 and 見 make
    // 4.
    EXPECT_EQ(
        runCli({QStringLiteral("wordcount"), QStringLiteral("--html")}, "<p>Hello&nbsp;world</p><p>再見</p>")
            .out,
        QByteArray("4\n"));
    EXPECT_EQ(runCli({QStringLiteral("wordcount")}, "").out, QByteArray("0\n"));
}

TEST_F(CliTest, ConvertsStandardInputBetweenScripts)
{
    // The comparison is byte for byte: the markup passes through unchanged and no newline is
    // added, unlike the output of wordcount.
    EXPECT_EQ(runCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("traditional")},
                     "<p>汉字</p>")
                  .out,
              QByteArray("<p>漢字</p>"));
    EXPECT_EQ(runCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("simplified")},
                     "<p>漢字</p>")
                  .out,
              QByteArray("<p>汉字</p>"));
}

TEST_F(CliTest, ExportsGoToStandardOutputOrAFile)
{
    const CliRun library =
        runCli({QStringLiteral("--db"), dbPath(), QStringLiteral("export"), QStringLiteral("library")});
    ASSERT_EQ(library.exitCode, 0) << library.err.toStdString();
    // The time of the export differs from run to run, so the check stops just before it.
    EXPECT_TRUE(library.out.startsWith("# Tessaly Library Export\n\nExported at: "));
    EXPECT_TRUE(library.out.contains("## 青雲志\n"));

    const QString file = pathInTemp(QStringLiteral("book.md"));
    const CliRun book = runCli({QStringLiteral("--db"), dbPath(), QStringLiteral("export"),
                                QStringLiteral("book"), QStringLiteral("b1"), QStringLiteral("-o"), file});
    ASSERT_EQ(book.exitCode, 0) << book.err.toStdString();
    EXPECT_TRUE(book.out.isEmpty());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The expected text comes from the same builder called in this process, so this tests the path
    // to the file and not the Markdown format. Dereferencing the bundle relies on b1 being in the
    // fixture.
    EXPECT_EQ(QString::fromUtf8(written.readAll()),
              bookMarkdown(*buildBookBundle(m_db, QStringLiteral("b1"))));
}

TEST_F(CliTest, BackupRoundTripThroughTheCommandLine)
{
    const QString file = pathInTemp(QStringLiteral("backup.json"));
    ASSERT_EQ(runCli({QStringLiteral("--db"), dbPath(), QStringLiteral("backup"), QStringLiteral("export"),
                      QStringLiteral("-o"), file})
                  .exitCode,
              0);
    const CliRun toStdout =
        runCli({QStringLiteral("--db"), dbPath(), QStringLiteral("backup"), QStringLiteral("export")});
    ASSERT_EQ(toStdout.exitCode, 0);
    // Only the tables are compared, because the documents are built at different moments and may
    // differ in exportedAt.
    EXPECT_EQ(Record::parse(toStdout.out.toStdString())["tables"],
              Record::parse(buildBackupDocument(m_db).toStdString())["tables"]);

    // Into a database file that does not exist yet: it becomes a new workspace.
    const QString fresh = pathInTemp(QStringLiteral("fresh.sqlite"));
    const CliRun restore =
        runCli({QStringLiteral("--db"), fresh, QStringLiteral("backup"), QStringLiteral("restore"), file});
    ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    // As from the window, the workspace replaced is first saved beside the database.
    EXPECT_TRUE(restore.err.contains("the previous workspace was saved as")) << restore.err.toStdString();
    // Even a workspace that this run has just created is saved first, so exactly one such file is
    // expected. The pattern leaves the variable part of its name open.
    EXPECT_EQ(QDir(m_dir.path())
                  .entryList({QStringLiteral("tessaly-backup-before-restore-*.json")}, QDir::Files)
                  .size(),
              1);
    Database restored;
    ASSERT_TRUE(restored.open(fresh).ok());
    EXPECT_EQ(restored.all(QStringLiteral("chapters")), m_db.all(QStringLiteral("chapters")));
    EXPECT_EQ(restored.all(QStringLiteral("books")), m_db.all(QStringLiteral("books")));
}

// The window holds the workspace's lock while it is open; the command line then only reads.
TEST_F(CliTest, RestoreRefusedWhileTheWindowHoldsTheWorkspaceUnlessForced)
{
    const QString file = pathInTemp(QStringLiteral("backup.json"));
    ASSERT_EQ(runCli({QStringLiteral("--db"), dbPath(), QStringLiteral("backup"), QStringLiteral("export"),
                      QStringLiteral("-o"), file})
                  .exitCode,
              0);
    // Added after the backup was written, so the count tells the outcomes apart: 2 books mean an
    // untouched workspace, 1 means a restored one.
    ASSERT_TRUE(m_db.put(QStringLiteral("books"), Record::parse(R"({"id":"b2","title":"second"})")));
    WorkspaceLock window(dbPath());
    ASSERT_TRUE(window.tryLock());

    const QStringList restore{QStringLiteral("--db"), dbPath(), QStringLiteral("backup"),
                              QStringLiteral("restore"), file};
    const CliRun refused = runCli(restore);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("open in Tessaly")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--force"));
    EXPECT_EQ(m_db.count(QStringLiteral("books")), 2);
    EXPECT_EQ(runCli({QStringLiteral("--db"), dbPath(), QStringLiteral("info")}).exitCode, 0)
        << "reads go on";

    // The lock is still held here. m_db also stays open during the restore and must see the other
    // process's result in the count below.
    const CliRun forced = runCli(QStringList(restore) << QStringLiteral("--force"));
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_EQ(m_db.count(QStringLiteral("books")), 1);
}

struct FailingCase
{
    const char *name;
    // TMP in an argument is replaced by the test's temporary directory, which is not known when
    // the table is built.
    std::vector<const char *> arguments; // after --db PATH
    // 1 when a command was understood but failed, 2 when the command line itself was wrong.
    int exitCode;
    // A part of the expected error text, not the whole of it.
    const char *message;
};

// Takes the parameter through WithParamInterface because CliTest already brings in
// ::testing::Test; TestWithParam would add it a second time.
class FailingCommand : public CliTest, public ::testing::WithParamInterface<FailingCase>
{
};

// Both input files are written for every case, though only two cases read them. One has an
// unexpected version, the other the right version but no tables, so they fail at different checks.
TEST_P(FailingCommand, ReportsOnStandardErrorAndChangesNothing)
{
    QFile bad(pathInTemp(QStringLiteral("bad.json")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(R"({"exportedAt":"x","version":2,"tables":{}})");
    bad.close();
    QFile empty(pathInTemp(QStringLiteral("empty.json")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write(R"({"exportedAt":"x","version":1,"tables":{}})");
    empty.close();

    QStringList arguments{QStringLiteral("--db"), dbPath()};
    for (const char *argument : GetParam().arguments)
        arguments.append(QString::fromUtf8(argument).replace(QStringLiteral("TMP"), m_dir.path()));
    const CliRun run = runCli(arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(GetParam().message)) << run.err.toStdString();
    // A restore that is refused must not have emptied anything first, so both records have to be
    // there still.
    EXPECT_EQ(m_db.count(QStringLiteral("books")), 1);
    EXPECT_EQ(m_db.count(QStringLiteral("chapters")), 1);
}

// A restore without a file is reported as an unknown command with code 2, while a file that does
// not exist is a failure of the restore itself with code 1.
INSTANTIATE_TEST_SUITE_P(
    Commands, FailingCommand,
    ::testing::Values(
        FailingCase{"InvalidBackup", {"backup", "restore", "TMP/bad.json"}, 1, "invalid_backup_payload"},
        FailingCase{"MissingBackupFile", {"backup", "restore", "TMP/none.json"}, 1, "none.json"},
        FailingCase{"BackupWithoutTables", {"backup", "restore", "TMP/empty.json"}, 1, "has no table series"},
        FailingCase{"MissingBook", {"export", "book", "nope"}, 1, "no book with the id nope"},
        FailingCase{"UnwritableOutput", {"export", "library", "-o", "TMP/no/dir/x.md"}, 1, "tessaly-cli"},
        FailingCase{"UnknownCommand", {"frobnicate"}, 2, "unknown command"},
        FailingCase{"RestoreWithoutFile", {"backup", "restore"}, 2, "unknown command"},
        FailingCase{"ConvertWithoutTarget", {"convert"}, 2, "--to traditional"}),
    [](const auto &info) { return std::string(info.param.name); });

// Needs no workspace, so it does not use the fixture. The bytes are compared afterwards because
// opening a foreign file as a database must not write to it.
TEST(CliDatabase, RefusesAFileThatIsNotAWorkspace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    const CliRun run = runCli({QStringLiteral("--db"), path, QStringLiteral("info")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.err.isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(4096, 'x'));
}

// Writes a backup document with `records` records of about `recordBytes` bytes each.
qint64 writeLargeDocument(const QString &path, const char *table, int records, int recordBytes)
{
    // A file that cannot be opened gives size 0, which the callers' size checks turn into a
    // failure.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    // The two filled tables are left out of the empty ones so that no name appears twice, which
    // also means that table must not be "notes". The text ends with the opening quote of the
    // table's name. The note makes the restored workspace differ from the old one in a second
    // table.
    file.write(R"({"exportedAt":"2026-03-05T10:00:00.000Z","version":1,"tables":{)" +
               test::emptyTableMembers({QStringLiteral("notes"), QString::fromLatin1(table)}) +
               R"("notes":[{"id":"new-note"}],")");
    file.write(table);
    file.write("\":[");
    // 6000 bytes give 2000 characters. The division rounds down: 131072 gives 43690 characters, or
    // 131070 bytes.
    const QByteArray body = QString(recordBytes / 3, QChar(0x9748)).toUtf8(); // 靈, three bytes
    for (int i = 0; i < records; ++i) {
        file.write(i ? ",\n" : "\n");
        // The number is padded to six digits, so record 10 has the id r000010.
        file.write(QStringLiteral(R"({"id":"r%1","bookId":"b1","sortOrder":%2,"content":")")
                       .arg(i, 6, 10, QLatin1Char('0'))
                       .arg(i)
                       .toUtf8());
        file.write(body);
        file.write("\"}");
    }
    file.write("]}}");
    return file.size();
}

// Per backup table: its record count and the total length of its documents.
std::vector<qint64> fingerprint(const QString &path)
{
    Database db;
    std::vector<qint64> print;
    // An empty result equals neither of the two expected prints, so a database that cannot be
    // opened counts as a failure.
    if (!db.open(path).ok())
        return print;
    for (const QString &table : backupTables()) {
        // total() gives 0 for a table without rows, where sum() would give NULL.
        const QList<QVariantList> rows =
            db.select(QStringLiteral("SELECT count(*), total(length(doc)) FROM \"%1\"").arg(table));
        print.push_back(rows.front().value(0).toLongLong());
        print.push_back(rows.front().value(1).toLongLong());
    }
    return print;
}

bool copyFresh(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite, so the old target has to go first. Its -wal and -shm files
    // go too: they belong to the previous database and SQLite could apply a leftover log to the
    // new copy.
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(to + QLatin1String(suffix));
    return QFile::copy(from, to);
}

TEST_F(CliTest, RestoreKilledAtAnyMomentLeavesTheOldOrTheNewWorkspace)
{
    // When its last connection closes, SQLite normally moves the write-ahead log into the main
    // file, the only one that copyFresh copies.
    m_db.close();
    const QString pristine = pathInTemp(QStringLiteral("TessalyDb.sqlite"));
    const QString work = pathInTemp(QStringLiteral("work.sqlite"));
    const QString document = pathInTemp(QStringLiteral("large.json"));
    // 600 records of 6000 bytes are 3.6 million bytes, enough work for a kill to land inside it.
    ASSERT_GT(writeLargeDocument(document, "chapters", 600, 6000), 3'500'000);
    const std::vector<qint64> oldPrint = fingerprint(pristine);

    // One undisturbed restore supplies both the time range for the kills and the print of the
    // finished state.
    ASSERT_TRUE(copyFresh(pristine, work));
    QElapsedTimer timer;
    timer.start();
    const CliRun full =
        runCli({QStringLiteral("--db"), work, QStringLiteral("backup"), QStringLiteral("restore"), document});
    ASSERT_EQ(full.exitCode, 0) << full.err.toStdString();
    const qint64 fullRun = timer.elapsed();
    const std::vector<qint64> newPrint = fingerprint(work);
    // If the two prints were equal, the check in the loop could not tell a finished restore from
    // one that never began.
    ASSERT_NE(oldPrint, newPrint);

    constexpr int kAttempts = 20;
    int endedOld = 0;
    int endedNew = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        ASSERT_TRUE(copyFresh(pristine, work));
        QProcess process;
        process.start(cliPath(), {QStringLiteral("--db"), work, QStringLiteral("backup"),
                                  QStringLiteral("restore"), document});
        ASSERT_TRUE(process.waitForStarted());
        // Waiting for the end with a random time-out is the random moment of the kill.
        process.waitForFinished(int(QRandomGenerator::global()->bounded(fullRun + 1)));
        // If the restore ended before the time-out there is nothing left to kill, and the attempt
        // should end as new.
        process.kill();
        // The process must be gone before its database is opened here and replaced in the next
        // round.
        process.waitForFinished();
        const std::vector<qint64> print = fingerprint(work);
        // A half-done restore, such as one with the new note but only some of the 600 chapters,
        // matches neither print.
        ASSERT_TRUE(print == oldPrint || print == newPrint) << "attempt " << attempt;
        ++(print == oldPrint ? endedOld : endedNew);
    }
    // The split is only printed, since it depends on timing and any division between old and new
    // is correct.
    std::cout << "restore of " << fullRun << " ms killed " << kAttempts << " times: " << endedOld << " old, "
              << endedNew << " new\n";
}

// Unoptimised builds parse JSON about ten times slower, so they restore a fifth of the size; the
// memory bound is the same.
#ifdef __OPTIMIZE__
constexpr int kHugeRecords = 1600;
#else
// 320 records of 131072 bytes make about 40 MiB, against about 200 MiB for the 1600 of an
// optimised build.
constexpr int kHugeRecords = 320;
#endif

TEST_F(CliTest, RestoresAHugeDocumentWithinThreeTimesItsSize)
{
    m_db.close();
    const QString document = pathInTemp(QStringLiteral("huge.json"));
    const qint64 size = writeLargeDocument(document, "assets", kHugeRecords, 131072);
    // Each text is two bytes short of 131072, but the id and the other members around it more than
    // make up for that.
    ASSERT_GT(size, qint64(kHugeRecords) * 131072);
    const CliRun run = runCli(
        {QStringLiteral("--db"), dbPath(), QStringLiteral("backup"), QStringLiteral("restore"), document});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile::remove(document);

    // RUSAGE_CHILDREN gives the peak of the largest child waited for so far, not of the latest
    // one. The figure therefore belongs to this restore only as long as no earlier child of the
    // test process needed more. Linux reports it in KiB, hence the factor 1024.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const qint64 peakBytes = qint64(usage.ru_maxrss) * 1024;
    std::cout << "peak memory of the restore: " << peakBytes / (1024 * 1024) << " MiB for a "
              << size / (1024 * 1024) << " MiB document\n";
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer keeps freed memory in quarantine (256 MiB), so only plain builds measure.
    EXPECT_LT(peakBytes, 3 * size);
#endif

    ASSERT_TRUE(m_db.open(dbPath()).ok());
    EXPECT_EQ(m_db.count(QStringLiteral("assets")), kHugeRecords);
    // The fixture's book is gone because the document lists books as empty: a restore replaces the
    // workspace and does not merge into it.
    EXPECT_EQ(m_db.count(QStringLiteral("books")), 0);
    // QString::size() counts UTF-16 units and 靈 takes one, so the result is the number of
    // characters, 43690, and not of bytes.
    EXPECT_EQ(textField(*m_db.get(QStringLiteral("assets"), QStringLiteral("r000010")), "content").size(),
              131072 / 3);
}

} // namespace
} // namespace tessaly
