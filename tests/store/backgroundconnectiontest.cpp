/*
 * Gives jobs to a BackgroundConnection and checks their results against the workspace's own
 * connection to the same file. A job is a function that receives the database; run() returns a
 * future, and result() waits for its value. The tests cover reading beside a writer, a medium that
 * cannot be written, the order of queued writes and files that do not open. A last test reads the
 * program's sources as text to keep database access inside the store.
 */
#include "testsupport.h"

#include "store/backgroundconnection.h"
#include "store/tablenames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

using Access = BackgroundConnection::Access;

class BackgroundConnectionTest : public WorkspaceTest
{
protected:
    static Record note(int n) { return {{"id", "n" + std::to_string(n)}, {"title", std::to_string(n)}}; }
};

TEST_F(BackgroundConnectionTest, AReadingConnectionSeesCommitsAndRefusesWrites)
{
    BackgroundConnection reader(m_db.path(), Access::Read);
    ASSERT_TRUE(m_db.put(Tables::notes, note(1)).ok());
    EXPECT_EQ(reader.run<qint64>([](Database &db) { return db.count(Tables::notes); }).result(), 1);
    // The second commit comes after a read on the same connection; seeing it shows that the reader
    // does not stay on the state it saw first.
    ASSERT_TRUE(m_db.put(Tables::notes, note(2)).ok());
    EXPECT_EQ(reader.run<qint64>([](Database &db) { return db.count(Tables::notes); }).result(), 2);
    const StoreResult written =
        reader.run<StoreResult>([](Database &db) { return db.put(Tables::notes, note(3)); }).result();
    EXPECT_EQ(written.error, StoreError::ReadOnly);
    EXPECT_EQ(m_db.count(Tables::notes), 2);
}

// Covers and chapter scans still read when the workspace lies on a read-only medium.
TEST_F(BackgroundConnectionTest, AReadingConnectionReadsAWorkspaceThatCannotBeWritten)
{
    ASSERT_TRUE(m_db.put(Tables::notes, note(1)).ok());
    const QString path = m_db.path();
    // The workspace's own connection is closed before the medium turns read-only, so that the
    // reader is alone with the file.
    m_db.close();
    // The folder is included because SQLite may create its journal files beside the database.
    ReadOnlyMedium medium({path, QFileInfo(path).absolutePath()});
    if (!medium.holds())
        GTEST_SKIP() << "cannot simulate a read-only medium here: " << medium.reason().toStdString();
    BackgroundConnection reader(path, Access::Read);
    EXPECT_EQ(reader.run<qint64>([](Database &db) { return db.count(Tables::notes); }).result(), 1);
}

// Writes given one after another are stored in that order, and going away stores every one.
TEST_F(BackgroundConnectionTest, WritesRunInOrderAndDestructionWaitsForAll)
{
    // The futures are declared outside the block so that they can be examined after the writer is
    // gone.
    std::vector<QFuture<bool>> writes;
    {
        BackgroundConnection writer(m_db.path(), Access::Write);
        for (int n = 0; n < 20; ++n)
            writes.push_back(writer.run<bool>([n](Database &db) {
                // All twenty jobs write the same note, n0, with titles 0 to 19. The last write
                // wins, so a stored "19" shows that the final job also ran last.
                Record record = note(0);
                record["title"] = std::to_string(n);
                return db.put(Tables::notes, record).ok();
            }));
    }
    for (const QFuture<bool> &write : writes)
        EXPECT_TRUE(write.isFinished() && write.result());
    EXPECT_EQ(textField(*m_db.get(Tables::notes, QStringLiteral("n0")), "title"), QStringLiteral("19"));
}

TEST_F(BackgroundConnectionTest, AFileThatCannotBeOpenedGivesTheReason)
{
    // The folder "gone" does not exist, so SQLite cannot create the file for the writing
    // connection either.
    const QString missing = pathInTemp(QStringLiteral("gone/TessalyDb.sqlite"));
    for (const Access access : {Access::Read, Access::Write}) {
        BackgroundConnection connection(missing, access);
        // The second function turns the reason for the failure into the job's result. A job
        // without one gives a default value, as the 0 below shows in place of 1.
        const QString reason =
            connection
                .run<QString>([](Database &) { return QStringLiteral("opened"); },
                              [](const QString &detail) { return QStringLiteral("no: ") + detail; })
                .result();
        EXPECT_TRUE(reason.startsWith(QStringLiteral("no: "))) << reason.toStdString();
        EXPECT_EQ(connection.run<int>([](Database &) { return 1; }).result(), 0);
    }
}

// Every connection to the workspace file is the store's: features reach it through the store.
TEST(StoreConnections, NoFeatureOpensTheDatabaseItself)
{
    // The fixtures folder beside the test programs links to tests/fixtures in the sources.
    const QString sources =
        QDir::cleanPath(QFileInfo(fixturePath(QString())).canonicalFilePath() + QStringLiteral("/../../src"));
    const QRegularExpression opening(QStringLiteral(R"(sqlite3_open|QSqlDatabase)"));
    QStringList offenders;
    int read = 0;
    QDirIterator files(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QStringLiteral("/src/store/")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        // The whole text is searched, so even a mention in a comment makes a file an offender.
        if (opening.match(QString::fromUtf8(file.readAll())).hasMatch())
            offenders.append(path);
        ++read;
    }
    // With a wrong path there would be no files and so no offenders; this keeps the test from
    // passing on nothing.
    ASSERT_GT(read, 0) << "no sources under " << sources.toStdString();
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(u' ').toStdString();
}

} // namespace
} // namespace tessaly::test
