/*
 * Runs the progress command on a workspace filled through the fixture and checks the JSON it
 * prints and its exit codes. The command gets the path of the database file, so the fixture must
 * keep its data in that same file.
 */
#include "progressfixture.h"

#include "progress/progresssettings.h"
#include "store/record.h"

#include <gtest/gtest.h>

namespace tessaly::test {

namespace {

class ProgressCli : public ProgressTest
{
protected:
    CliRun progress(const QStringList &extra)
    {
        return runCli(QStringList{QStringLiteral("--db"), pathInTemp(QStringLiteral("TessalyDb.sqlite")),
                                  QStringLiteral("progress")} +
                      extra);
    }
};

} // namespace

TEST_F(ProgressCli, PrintsTheViewsFiguresForABookOnADay)
{
    // Gives 1000, 2000 and 3000 words for the three days before today. Today gets no log, only the
    // chapter of 450 words.
    for (int back = 1; back < 4; ++back)
        addLog(daysAgo(back), 1000 * back);
    addChapter(book, 450, today);
    addProject(book, today, std::nullopt);
    addProject(QStringLiteral("gone"), daysAgo(1), 900);
    // A goal of 0 is reported as 1200 below.
    ASSERT_TRUE(ProgressSettings::setGoal(m_db, 0).ok());

    const CliRun run = progress({QStringLiteral("--book"), book, QStringLiteral("--date"), today});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Record json = Record::parse(run.out.toStdString());
    EXPECT_EQ(json.at("todayWords"), 450);
    EXPECT_EQ(json.at("goal"), 1200);
    // The three logged days and today's chapter make 4.
    EXPECT_EQ(json.at("currentStreak"), 4);
    EXPECT_EQ(json.at("longestStreak"), 4);
    // The sum of the logs alone, without today's 450; spread over the 3 logged days it gives 2000.
    EXPECT_EQ(json.at("totalWords"), 6000);
    EXPECT_EQ(json.at("averagePerWritingDay"), 2000);
    EXPECT_EQ(json.at("bestDay"), Record({{"date", "2026-03-02"}, {"words", 3000}}));
    // Seven days, oldest first, ending with the day asked for.
    EXPECT_EQ(json.at("weekWords"), Record::parse("[0,0,0,3000,2000,1000,450]"));
    // The earlier deadline comes first. A project whose book does not exist is still listed, with
    // an empty title and 0 words, and a missing target reads as 0.
    const Record expected = Record::parse(R"([
        {"bookId":"gone","title":"","deadline":"2026-03-04","daysLeft":-1,"words":0,"target":900},
        {"bookId":"b1","title":"Cloud Sea","deadline":"2026-03-05","daysLeft":0,"words":450,"target":0}])");
    EXPECT_EQ(json.at("deadlines"), expected);

    // Seen from the day before, the deadline of today is one day away.
    const Record before = Record::parse(
        progress({QStringLiteral("--book"), book, QStringLiteral("--date"), daysAgo(1)}).out.toStdString());
    EXPECT_EQ(before.at("deadlines").at(1).at("daysLeft"), 1);
    // That day's log holds 1000 words, yet the figure is 0: it follows the chapters, and the only
    // one belongs to the day after.
    EXPECT_EQ(before.at("todayWords"), 0);
}

TEST_F(ProgressCli, RefusesAnUnknownBookOrAMalformedDay)
{
    // A well-formed request for an unknown book exits with 1, a malformed day with 2. That covers
    // a date not in the calendar and one without its leading zeros.
    EXPECT_EQ(progress({QStringLiteral("--book"), QStringLiteral("nope")}).exitCode, 1);
    for (const QString &day :
         {QStringLiteral("2026-02-30"), QStringLiteral("tomorrow"), QStringLiteral("2026-3-5")})
        EXPECT_EQ(progress({QStringLiteral("--date"), day}).exitCode, 2) << day.toStdString();
}

} // namespace tessaly::test
