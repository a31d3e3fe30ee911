/*
 * Runs the platforms command group and compares its JSON output and exit code with fixed
 * expectations. The fixture pins the zone to Taipei, tests write records into the fixture's
 * database, and run() points the command at the database file in the temp folder. Dates that
 * decide a result are passed as arguments, so the outcome does not depend on the day of the run.
 */
#include "platformtestsupport.h"

#include "store/recorddefaults.h"
#include "store/tablenames.h"

namespace tessaly::test {
namespace {

// The command line reads the local zone from TZ.
class PlatformCli : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        m_savedZone = qgetenv("TZ");
        qputenv("TZ", "Asia/Taipei");
    }
    void TearDown() override
    {
        qputenv("TZ", m_savedZone);
        PlatformTest::TearDown();
    }
    // For an expected failure the output is not parsed and a null record comes back, so such a
    // caller checks the exit code alone.
    Record run(const QStringList &arguments, int expectedExit = 0)
    {
        const CliRun ran =
            runCli(QStringList{QStringLiteral("--db"), pathInTemp(QStringLiteral("TessalyDb.sqlite")),
                               QStringLiteral("platforms")} +
                   arguments);
        EXPECT_EQ(ran.exitCode, expectedExit) << ran.err.toStdString();
        return expectedExit == 0 ? Record::parse(ran.out.toStdString()) : Record();
    }
    QByteArray m_savedZone;
};

TEST_F(PlatformCli, RemindersListDueOverdueAndDeadlinesAndWhetherTheCheckWouldNotify)
{
    m_build.book({{"id", "book"}, {"title", "Cloud Sea"}});
    addPlatform("thu", {4}, " Serial ");
    addPlatform("mon", {1});
    Record project = RecordDefaults::project(QStringLiteral("book"));
    project["deadline"] = "2026-03-05";
    ASSERT_TRUE(m_db.put(Tables::projects, project));
    // Its deadline is one day before the tested date, so it must stay out of the deadlines list.
    Record past = RecordDefaults::project(QStringLiteral("old"));
    past["deadline"] = "2026-03-04";
    ASSERT_TRUE(m_db.put(Tables::projects, past));

    const QStringList thursday{QStringLiteral("reminders"), QStringLiteral("--date"),
                               QStringLiteral("2026-03-05")};
    const Record early = run(thursday + QStringList{QStringLiteral("--time"), QStringLiteral("08:59")});
    EXPECT_EQ(early.at("dueToday"), Record::parse(R"([{"platformId":"thu","name":"Serial"}])"));
    // Neither platform has an entry, so each is overdue since its last scheduled day before
    // Thursday 03-05: Monday 03-02 and Thursday 02-26. The name keeps its outer spaces here, while
    // dueToday trims them.
    EXPECT_EQ(early.at("overdue"), Record::parse(R"([{"platformId":"mon","name":"Penana","date":"2026-03-02"},
                                                     {"platformId":"thu","name":" Serial ","date":"2026-02-26"}])"));
    EXPECT_EQ(early.at("deadlines"),
              Record::parse(R"([{"bookId":"book","title":"Cloud Sea","deadline":"2026-03-05"}])"));
    EXPECT_EQ(early.at("notify"), false);
    EXPECT_EQ(run(thursday + QStringList{QStringLiteral("--time"), QStringLiteral("09:00")}).at("notify"),
              true);

    setReminders(true, nullptr, "2026-03-05");
    EXPECT_EQ(run(thursday + QStringList{QStringLiteral("--time"), QStringLiteral("10:30")}).at("notify"),
              false);
    // This call also clears the last notified date, so the off switch alone accounts for the false
    // below.
    setReminders(false);
    EXPECT_EQ(run(thursday + QStringList{QStringLiteral("--time"), QStringLiteral("10:30")}).at("notify"),
              false);

    // Friday morning in Taipei is still Thursday in UTC: the weekday is local.
    const Record friday =
        run({QStringLiteral("reminders"), QStringLiteral("--date"), QStringLiteral("2026-03-06"),
             QStringLiteral("--time"), QStringLiteral("07:00")});
    EXPECT_TRUE(friday.at("dueToday").empty());
}

TEST_F(PlatformCli, GrowthComparesTheWeeksOfTheDay)
{
    m_build.book({{"id", "book"}, {"title", "Cloud Sea"}});
    addEntry("p", "2026-03-02", 100, 3);
    addEntry("p", "2026-02-25", 150, 3);
    addEntry("p", "2026-03-04", 5, 0, "other");
    // This week holds 100 views and last week 150, giving -50; the 5 views belong to another book
    // and are left out.
    EXPECT_EQ(run({QStringLiteral("growth"), QStringLiteral("book"), QStringLiteral("--date"),
                   QStringLiteral("2026-03-05")}),
              Record::parse(R"({"views":-50,"subscribers":0})"));
    // 03-09 is in the next week, which has no entries, so the result is 0 - 100 and 0 - 3.
    EXPECT_EQ(run({QStringLiteral("growth"), QStringLiteral("book"), QStringLiteral("--date"),
                   QStringLiteral("2026-03-09")}),
              Record::parse(R"({"views":-100,"subscribers":-3})"));
}

TEST_F(PlatformCli, RefusesMalformedMomentsAndUnknownBooks)
{
    run({QStringLiteral("reminders"), QStringLiteral("--date"), QStringLiteral("2026-02-30")}, 2);
    run({QStringLiteral("reminders"), QStringLiteral("--time"), QStringLiteral("9am")}, 2);
    run({QStringLiteral("growth"), QStringLiteral("nope")}, 1);
}

} // namespace
} // namespace tessaly::test
