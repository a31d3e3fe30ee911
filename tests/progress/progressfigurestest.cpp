/*
 * Checks the progress figures, rules, settings and deadline writes against records placed straight
 * into a test database. The fixture's helpers store chapters, logs and projects around 2026-03-05;
 * figuresOf then computes one ProgressFigures value, and the expectations read its fields or
 * slices of its days. Records go in before the figures are computed. The plain TEST cases call
 * rule functions on bare numbers and need no database.
 */
#include "progressfixture.h"

#include "progress/progressfigures.h"
#include "progress/progressrules.h"
#include "progress/progresssettings.h"
#include "progress/progresswrites.h"
#include "store/database.h"
#include "store/settingstable.h"
#include "store/tablenames.h"
#include "writing/dailygoal.h"

#include <gtest/gtest.h>

namespace tessaly::test {

namespace {

// The day is a parameter so that a test can look at the same records from another date; the book
// stays b1.
ProgressFigures figuresOf(const Database &db, const QString &day = QStringLiteral("2026-03-05"))
{
    return ProgressFigures::compute(db, QStringLiteral("b1"), day);
}

} // namespace

TEST_F(ProgressTest, NoWritingTodayStartsNothingEvenAfterYesterday)
{
    // Yesterday has no log, so the chapter's 900 words make it a writing day. That gives a longest
    // streak of 1, while the current streak is 0.
    addChapter(book, 900, daysAgo(1));
    const ProgressFigures figures = figuresOf(m_db);
    EXPECT_EQ(figures.todayWords, 0);
    const int percent = DailyGoal::progressPercent(figures.todayWords, ProgressSettings::goal(m_db));
    EXPECT_EQ(percent, 0);
    EXPECT_EQ(ProgressRules::messageKey(percent), QStringLiteral("progress.message.notStarted"));
    EXPECT_EQ(figures.currentStreak, 0);
    EXPECT_EQ(figures.longestStreak, 1);
}

TEST_F(ProgressTest, TodaysWordsAreTheBooksChaptersTouchedToday)
{
    addChapter(book, 500, today);
    addChapter(book, 250, today);
    // If this chapter or the 9000 logged words leaked in, the sum would pass 500 + 250 = 750.
    addChapter(QStringLiteral("other"), 4000, today);
    addLog(today, 9000); // the log does not count for today's words
    EXPECT_EQ(figuresOf(m_db).todayWords, 750);
}

TEST_F(ProgressTest, StreaksCountRunsOfDaysWithWords)
{
    for (int back = 0; back < 3; ++back)
        addChapter(book, 100, daysAgo(back));
    // A ten-day run that ended last week, before a gap.
    for (int back = 8; back < 18; ++back)
        addLog(daysAgo(back), 300);
    // The chapters cover 3 to 5 March and the logs 16 to 25 February. The empty days between them
    // keep the two runs from joining.
    ProgressFigures figures = figuresOf(m_db);
    EXPECT_EQ(figures.currentStreak, 3);
    EXPECT_EQ(figures.longestStreak, 10);

    // Seen from a day after the gap began, nothing is current.
    figures = figuresOf(m_db, daysAgo(5));
    // Seen from 28 February, that day and the one before are empty, while the ten logged days
    // still lie in the past.
    EXPECT_EQ(figures.currentStreak, 0);
    EXPECT_EQ(figures.longestStreak, 10);
}

TEST_F(ProgressTest, ALogOfZeroHidesTheChapterFallback)
{
    addChapter(book, 700, daysAgo(1));
    // A log decides its day by existing, not by its size: the 0 stands and the chapter's 700 words
    // are ignored. Two days back there is no log, so the chapter's 400 count.
    addLog(daysAgo(1), 0);
    addChapter(book, 400, daysAgo(2));
    const std::vector<DayWords> week = figuresOf(m_db).lastDays(ProgressRules::weekDays);
    // Days run oldest first and end with the day asked for: index 6 is 5 March, index 5 yesterday,
    // index 0 is 27 February. The ASSERT ends the test before at() could throw on a short vector.
    ASSERT_EQ(week.size(), 7u);
    EXPECT_EQ(week.at(5), (DayWords{daysAgo(1), 0}));
    EXPECT_EQ(week.at(4), (DayWords{daysAgo(2), 400}));
    EXPECT_EQ(week.front().day, daysAgo(6));
    EXPECT_EQ(week.back().day, today);
}

TEST_F(ProgressTest, LogsOfSeveralBooksOnOneDayAddUpEverywhere)
{
    addBook(QStringLiteral("b2"), QStringLiteral("Second"));
    addLog(daysAgo(1), 300);
    // Log ids join date and book, so this is a second record for the same day. The figures are
    // asked for b1, yet both books add up to 900.
    addLog(daysAgo(1), 600, QStringLiteral("b2"));
    const ProgressFigures figures = figuresOf(m_db);
    EXPECT_EQ(figures.lastDays(2).front().words, 900);
    EXPECT_EQ(figures.heatmapCells(2).front().words, 900);
    EXPECT_EQ(figures.totalWords, 900);
}

TEST_F(ProgressTest, HeatmapWindowAndTotalsCountLogsOnly)
{
    addLog(QStringLiteral("2025-04-01"), 500);  // first day of the window
    addLog(QStringLiteral("2025-03-31"), 9999); // before it
    addLog(daysAgo(3), 1800);
    addLog(daysAgo(2), 1800);
    addLog(daysAgo(1), 0);
    addChapter(book, 5000, today); // chapters never reach the heatmap
    const ProgressFigures figures = figuresOf(m_db);
    EXPECT_EQ(figures.heatmap.front(), (DayWords{QStringLiteral("2025-04-01"), 500}));
    EXPECT_EQ(figures.heatmap.back(), (DayWords{today, 0}));
    // The window opens on the first of a month, so its length depends on the day: ending on 5
    // March leaves 26 days off a full 365.
    EXPECT_EQ(figures.heatmap.size(), 339u); // 2025-04-01 … 2026-03-05, all of it drawn
    EXPECT_EQ(figures.heatmapCells(ProgressRules::heatmapCells).size(), 339u);
    // At the end of a month the window holds 365 days, and the oldest is not drawn.
    const std::vector<DayWords> cells =
        figuresOf(m_db, QStringLiteral("2026-03-31")).heatmapCells(ProgressRules::heatmapCells);
    ASSERT_EQ(cells.size(), 364u);
    EXPECT_EQ(cells.front().day, QStringLiteral("2025-04-02"));
    // 500 + 1800 + 1800, without the 9999 from before the window. The day logged as 0 is no
    // writing day, so the divisor is 3 and 1366.67 rounds to 1367.
    EXPECT_EQ(figures.totalWords, 4100);
    EXPECT_EQ(figures.averagePerWritingDay, 1367);            // 4100 / 3 writing days
    EXPECT_EQ(figures.bestDay, (DayWords{daysAgo(3), 1800})); // the earliest of a tie
}

TEST_F(ProgressTest, NoLogsAtAllGiveTodayAsBestDayAndNoAverage)
{
    // With no book and no logs, the best day falls back to the given day, and the average is 0
    // because there are no writing days to divide by.
    const ProgressFigures figures = ProgressFigures::compute(m_db, std::nullopt, today);
    EXPECT_EQ(figures.bestDay, (DayWords{today, 0}));
    EXPECT_EQ(figures.averagePerWritingDay, 0);
    EXPECT_EQ(figures.totalWords, 0);
    // Days without records are still present, so the series keeps its length on an empty store.
    EXPECT_EQ(figures.days.size(), 365u);
    EXPECT_TRUE(figures.deadlines.empty());
}

TEST_F(ProgressTest, MonthCumulativeRunsOverThirtyDays)
{
    addLog(daysAgo(30), 1000); // outside the thirty days
    addLog(daysAgo(29), 100);
    addLog(daysAgo(10), 50);
    // The running sum starts from zero on 4 February: 100 there, 150 once the later log is
    // reached. The 1000 words of the day before are not carried in.
    const std::vector<DayWords> month = figuresOf(m_db).cumulative(ProgressRules::monthDays);
    ASSERT_EQ(month.size(), 30u);
    EXPECT_EQ(month.front(), (DayWords{daysAgo(29), 100}));
    EXPECT_EQ(month.back(), (DayWords{today, 150}));
}

TEST(ProgressRulesTest, HeatmapLevels)
{
    // The values sit on both sides of each threshold, so moving 1, 800 or 1800 by one makes a case
    // fail.
    const std::vector<std::pair<qint64, int>> cases = {{0, 0},    {1, 1},    {799, 1},  {800, 2},
                                                       {1799, 2}, {1800, 3}, {50000, 3}};
    for (const auto &[words, level] : cases)
        EXPECT_EQ(ProgressRules::heatmapLevel(words), level) << words;
}

TEST(ProgressRulesTest, MessagesFollowThePercentage)
{
    EXPECT_EQ(ProgressRules::messageKey(0), QStringLiteral("progress.message.notStarted"));
    EXPECT_EQ(ProgressRules::messageKey(1), QStringLiteral("progress.message.keepGoing"));
    EXPECT_EQ(ProgressRules::messageKey(49), QStringLiteral("progress.message.keepGoing"));
    EXPECT_EQ(ProgressRules::messageKey(50), QStringLiteral("progress.message.almostThere"));
    EXPECT_EQ(ProgressRules::messageKey(99), QStringLiteral("progress.message.almostThere"));
    EXPECT_EQ(ProgressRules::messageKey(100), QStringLiteral("progress.message.complete"));
}

TEST(ProgressRulesTest, DeadlineRatios)
{
    EXPECT_EQ(ProgressRules::deadlineRatio(500, 1000), 50);
    EXPECT_EQ(ProgressRules::deadlineRatio(2000, 1000), 100);
    EXPECT_EQ(ProgressRules::deadlineRatio(0, std::nullopt), 0);
    EXPECT_EQ(ProgressRules::deadlineRatio(1, std::nullopt), 100); // a missing target counts as 1
    EXPECT_EQ(ProgressRules::deadlineRatio(0, 0), 0);
}

TEST_F(ProgressTest, GoalReadsBackTheDefaultForZeroOrNoNumber)
{
    EXPECT_EQ(ProgressSettings::goal(m_db), 1200);
    // Storing 0 succeeds; the default of 1200 comes in on reading, not on writing.
    ASSERT_TRUE(ProgressSettings::setGoal(m_db, 0).ok());
    EXPECT_EQ(ProgressSettings::goal(m_db), 1200);
    EXPECT_EQ(DailyGoal::progressPercent(500, 0), 0); // what the open view shows for a goal of 0
    ASSERT_TRUE(ProgressSettings::setGoal(m_db, 2500).ok());
    EXPECT_EQ(ProgressSettings::goal(m_db), 2500);
    EXPECT_EQ(SettingsTable::readValue(m_db, ProgressSettings::goalKey), Record(2500));
    // Written past setGoal to get text into the setting. A word falls back to the default, while
    // digits in a string are read as their number.
    ASSERT_TRUE(SettingsTable::writeSetting(m_db, ProgressSettings::goalKey, Record("many")).ok());
    EXPECT_EQ(ProgressSettings::goal(m_db), 1200);
    ASSERT_TRUE(SettingsTable::writeSetting(m_db, ProgressSettings::goalKey, Record("1500")).ok());
    EXPECT_EQ(ProgressSettings::goal(m_db), 1500);
}

TEST_F(ProgressTest, SoundIsOnUnlessStoredOff)
{
    EXPECT_TRUE(ProgressSettings::sound(m_db));
    ASSERT_TRUE(ProgressSettings::setSound(m_db, false).ok());
    EXPECT_FALSE(ProgressSettings::sound(m_db));
    ASSERT_TRUE(ProgressSettings::setSound(m_db, true).ok());
    EXPECT_TRUE(ProgressSettings::sound(m_db));
}

TEST_F(ProgressTest, DeadlinesShowEachProjectsOwnBookAndRatio)
{
    addBook(QStringLiteral("b2"), QStringLiteral("Second"));
    addChapter(book, 600, daysAgo(40));
    addChapter(book, 200, today);
    addChapter(QStringLiteral("b2"), 30, today);
    // Stored as b1, b2, gone, but expected back by deadline: 4, 5 and 15 March. The negative
    // argument gives a date ten days ahead.
    addProject(book, daysAgo(-10), 1000);
    addProject(QStringLiteral("b2"), daysAgo(1), std::nullopt);
    // No book record has this id, so its entry is listed with an empty title.
    addProject(QStringLiteral("gone"), today, 500);
    ASSERT_TRUE(m_db.put(Tables::projects, {{"bookId", "b3"}, {"deadline", nullptr}}).ok());

    const std::vector<DeadlineEntry> entries = figuresOf(m_db).deadlines;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.at(0).title, QStringLiteral("Second"));
    EXPECT_EQ(entries.at(0).words, 30);
    EXPECT_FALSE(entries.at(0).target);
    EXPECT_EQ(entries.at(0).ratio, 100);
    EXPECT_EQ(entries.at(1).bookId, QStringLiteral("gone"));
    EXPECT_TRUE(entries.at(1).title.isEmpty());
    // Deadline words span the book's chapters whatever their date: 600 + 200 = 800, which is 80
    // percent of 1000.
    EXPECT_EQ(entries.at(2).words, 800);
    EXPECT_EQ(entries.at(2).ratio, 80);
}

TEST_F(ProgressTest, ClearingADeadlineKeepsTheRestOfTheProject)
{
    addProject(book, today, 1000);
    ASSERT_TRUE(ProgressWrites::clearDeadline(m_db, book).ok());
    const Record project = *m_db.get(Tables::projects, book);
    EXPECT_TRUE(project.at("deadline").is_null());
    EXPECT_EQ(integerField(project, "targetWordCount"), 1000);
    // addProject passes no updatedAt, so the stamp expected here is not the fixture's own.
    EXPECT_EQ(textField(project, "updatedAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));
    EXPECT_TRUE(figuresOf(m_db).deadlines.empty());
    EXPECT_FALSE(ProgressWrites::clearDeadline(m_db, QStringLiteral("gone")).ok());
}

} // namespace tessaly::test
