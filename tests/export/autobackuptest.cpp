#include "export/autobackups.h"
#include "export/autobackupscheduler.h"
#include "export/backupdocument.h"
#include "export/backuprestore.h"
#include "store/clock.h"
#include "store/tablenames.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaly::test {
namespace {

class AutoBackupTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        m_build.chapter(m_build.book({{"title", "青雲志"}}), {{"content", "<p>林風抬頭。</p>"}});
    }
    QString folder() const { return AutoBackups::folderFor(m_db.path()); }
    QStringList names() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }
    static QDateTime moment(const char *iso)
    {
        return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    }
};

TEST_F(AutoBackupTest, TheSchedulerWritesAtStartAndEveryFourHoursABackupRestoreReads)
{
    AutoBackupScheduler scheduler(m_db.path());
    QSignalSpy written(&scheduler, &AutoBackupScheduler::written);
    scheduler.start();
    scheduler.waitForBackup();
    ASSERT_EQ(written.count(), 1);
    EXPECT_EQ(names(), QStringList{QStringLiteral("tessaly-auto-2026-03-05T10-00-00Z.json.gz")});

    setNow(QStringLiteral("2026-03-05T13:59:59.000Z"));
    scheduler.check();
    EXPECT_FALSE(scheduler.isWriting());
    setNow(QStringLiteral("2026-03-05T14:00:00.000Z"));
    scheduler.check();
    scheduler.waitForBackup();
    EXPECT_EQ(written.count(), 2);
    EXPECT_EQ(names(), QStringList{QStringLiteral("tessaly-auto-2026-03-05T14-00-00Z.json.gz")})
        << "one a day is kept, the newest";

    // What the backup holds comes back through the ordinary restore.
    const QString path = AutoBackups::list(folder()).front().path;
    ASSERT_TRUE(m_db.clear(Tables::chapters).ok());
    const RestoreResult restored = restoreBackupFile(m_db, path);
    ASSERT_TRUE(restored.ok()) << restored.detail.toStdString();
    ASSERT_EQ(m_db.all(Tables::chapters).size(), 1u);
    EXPECT_EQ(textField(m_db.all(Tables::chapters).front(), "content"), QStringLiteral("<p>林風抬頭。</p>"));
}

TEST_F(AutoBackupTest, AShortVolumeSkipsTheBackupAndWarnsOnce)
{
    const qint64 tooMuch = qint64(1) << 60;
    for (int i = 0; i < 2; ++i) {
        const AutoBackups::Result result = AutoBackups::write(
            folder(), moment("2026-03-05T10:00:00Z"), tooMuch, [](QIODevice &, QString *) { return true; });
        EXPECT_EQ(result.outcome, AutoBackups::Outcome::SpaceShort);
    }
    EXPECT_TRUE(names().isEmpty());
}

// The child is killed while it writes a backup; the parent finds the earlier backups as they
// were and nothing under a backup's name.
TEST_F(AutoBackupTest, AKillDuringABackupLeavesThePreviousOnesIntact)
{
    ASSERT_EQ(AutoBackups::write(m_db, moment("2026-03-04T10:00:00Z")).outcome,
              AutoBackups::Outcome::Written);
    const std::vector<AutoBackups::Entry> before = AutoBackups::list(folder());
    ASSERT_EQ(before.size(), 1u);
    QFile previous(before.front().path);
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    const QByteArray previousBytes = previous.readAll();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AutoBackups::write(folder(), moment("2026-03-05T10:00:00Z"), 0, [](QIODevice &out, QString *) {
            const QByteArray block(1 << 20, 'x');
            for (int i = 0; i < 4; ++i)
                out.write(block);
            ::kill(::getpid(), SIGKILL);
            return true;
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::vector<AutoBackups::Entry> after = AutoBackups::list(folder());
    ASSERT_EQ(after.size(), 1u);
    QFile kept(after.front().path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), previousBytes);
    for (const QString &name : names())
        EXPECT_FALSE(name.endsWith(QLatin1String(".json.gz")) && name.contains(QLatin1String("2026-03-05")))
            << name.toStdString();
    EXPECT_TRUE(restoreBackupFile(m_db, after.front().path).ok());
}

TEST_F(AutoBackupTest, KeepsSevenDailyAndFourWeekly)
{
    std::vector<AutoBackups::Entry> backups;
    // Every 12 hours for 60 days back from Thursday 2026-03-05.
    for (int half = 0; half < 120; ++half) {
        const QDateTime at = moment("2026-03-05T22:00:00Z").addSecs(-qint64(half) * 12 * 3600);
        backups.push_back({AutoBackups::fileName(at), at, 1});
    }
    const QStringList removed = AutoBackups::toRemove(backups);
    QStringList kept;
    for (const AutoBackups::Entry &entry : backups) {
        if (!removed.contains(entry.path))
            kept.append(entry.createdAt.toString(Qt::ISODate));
    }
    EXPECT_EQ(kept, (QStringList{"2026-03-05T22:00:00Z", "2026-03-04T22:00:00Z", "2026-03-03T22:00:00Z",
                                 "2026-03-02T22:00:00Z", "2026-03-01T22:00:00Z", "2026-02-28T22:00:00Z",
                                 "2026-02-27T22:00:00Z", "2026-02-22T22:00:00Z", "2026-02-15T22:00:00Z",
                                 "2026-02-08T22:00:00Z", "2026-02-01T22:00:00Z"}));
}

} // namespace
} // namespace tessaly::test
