/*
 * Checks streaks, daily windows and book totals against small histories of writing logs and
 * chapters. Each streak case lists its days as offsets from a fixed day; store() turns them into
 * records, and streaksOf and currentStreak must then give the same current streak. A second
 * parameterized suite repeats this with a chosen local zone and clock, where today's key comes
 * from Clock instead. The last test reads sums and counts straight from chapters.
 */
#include "testsupport.h"

#include "store/clock.h"
#include "store/record.h"
#include "store/tablenames.h"
#include "store/writingfigures.h"

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

using Rule = WritingFigures::DayRule;

// What one day of the history holds.
enum class Source { Log, ChapterOfBook, ChapterOfOtherBook };
struct Entry
{
    int daysAgo = 0;
    Source source = Source::Log;
    qint64 words = 0;
    QString logBook = QStringLiteral("b1"); // logs only: the book, which also orders a day's logs
};
// In expected the first number is the streak that reaches today and the second the longest run
// inside the rule's window, so {0, 2} means nothing today but two days in a row earlier.
struct StreakCase
{
    const char *name;
    Rule rule;
    std::vector<Entry> history;
    WritingFigures::Streaks expected;
};

// Today is included: three days give the offsets 0, 1 and 2, each with 100 words.
std::vector<Entry> daysInARow(int days, Source source = Source::Log)
{
    std::vector<Entry> entries;
    for (int back = 0; back < days; ++back)
        entries.push_back({back, source, 100});
    return entries;
}

const QString kToday = QStringLiteral("2026-03-05");

class WritingFiguresTest : public WorkspaceTest
{
protected:
    // A failed ASSERT in here returns from store() alone; the calling test records the failure and
    // goes on.
    void store(const Entry &entry)
    {
        // The id is made of day and book, so two logs of one day stay separate records as long as
        // their books differ, and their ids sort by book.
        const std::string day = toUtf8(WritingFigures::daysBefore(kToday, entry.daysAgo));
        if (entry.source == Source::Log) {
            const std::string book = toUtf8(entry.logBook);
            ASSERT_TRUE(
                m_db.put(Tables::writingLogs,
                         {{"id", day + "-" + book}, {"date", day}, {"bookId", book}, {"words", entry.words}})
                    .ok());
            return;
        }
        const char *book = entry.source == Source::ChapterOfBook ? "b1" : "b2";
        // Each chapter gets a fresh id, so several can fall on the same day. A chapter has no date
        // field of its own here; its words belong to the day of updatedAt.
        ASSERT_TRUE(m_db.put(Tables::chapters, {{"id", toUtf8(newRecordId())},
                                                {"bookId", book},
                                                {"wordCount", entry.words},
                                                {"updatedAt", day + "T08:00:00.000Z"}})
                        .ok());
    }
};

// The value-parameterized form gives each case its own fixture object, so one history is set up
// per test.
class StreakRuleTest : public WritingFiguresTest, public ::testing::WithParamInterface<StreakCase>
{
};

TEST_P(StreakRuleTest, CountsDaysInARowBackFromToday)
{
    for (const Entry &entry : GetParam().history)
        store(entry);
    EXPECT_EQ(WritingFigures::streaksOf(m_db, GetParam().rule, QStringLiteral("b1"), kToday),
              GetParam().expected);
    // Walking back from today finds the same current streak without reading the whole window.
    EXPECT_EQ(WritingFigures::currentStreak(m_db, GetParam().rule, QStringLiteral("b1"), kToday),
              GetParam().expected.current);
}

// Nothing today makes the current streak 0 under all three rules, while yesterday and the day
// before still form a longest run of 2.
std::vector<Entry> withTodayMissing()
{
    return {{1, Source::Log, 500}, {2, Source::Log, 500}};
}

// Day 2 is empty. Days 0 and 1 make the current streak of 2, days 3 to 5 the longest run of 3. Day
// 1 has chapter words and no log, and still counts.
std::vector<Entry> withGap()
{
    return {{0, Source::Log, 10},
            {1, Source::ChapterOfBook, 20},
            {3, Source::Log, 30},
            {4, Source::Log, 40},
            {5, Source::Log, 50}};
}

// A log of 0 beside chapter words changed that day.
std::vector<Entry> withZeroLogYesterday()
{
    // Desk passes over the log of 0 and takes the chapter's 300 words, joining three days.
    // Progress and Home stay with the log, so today and the day before yesterday are separate runs
    // of 1.
    return {{0, Source::Log, 10}, {1, Source::Log, 0}, {1, Source::ChapterOfBook, 300}, {2, Source::Log, 10}};
}

// Only another book wrote yesterday, in chapters and no log.
std::vector<Entry> withOtherBookYesterday()
{
    // Asked for b1, Desk and Progress find nothing yesterday and give {1, 1}; Home counts the
    // chapter of b2 and gives {3, 3}.
    return {{0, Source::ChapterOfBook, 10}, {1, Source::ChapterOfOtherBook, 300}, {2, Source::Log, 10}};
}

// Yesterday's first log by id (book "a") holds 0 words, the second (book "z") 400.
std::vector<Entry> withTwoLogsYesterday()
{
    // Desk and Progress add 0 and 400 and keep the run of 3, although neither log belongs to b1,
    // the book asked for. Home reads the log of "a", finds 0 and breaks the run.
    return {{0, Source::Log, 10},
            {1, Source::Log, 0, QStringLiteral("a")},
            {1, Source::Log, 400, QStringLiteral("z")},
            {2, Source::Log, 10}};
}

// Offsets 8 to 17 make ten days in a row that end long before today, hence {0, 10}.
std::vector<Entry> withOldRun()
{
    std::vector<Entry> entries;
    for (int back = 8; back < 18; ++back)
        entries.push_back({back, Source::Log, 300});
    return entries;
}

// The last three cases fix the windows: of 70 days Desk counts 61, today and the 60 before it, and
// of 400 days Progress counts 365. Home's 70 days show that it reaches past Desk's limit.
// currentStreak is held to the same numbers, so its walk back must stop at the same limit. The
// case names become test names, so they must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    EveryRule, StreakRuleTest,
    ::testing::Values(
        StreakCase{"DeskTodayWithoutWords", Rule::Desk, withTodayMissing(), {0, 2}},
        StreakCase{"ProgressTodayWithoutWords", Rule::Progress, withTodayMissing(), {0, 2}},
        StreakCase{"HomeTodayWithoutWords", Rule::Home, withTodayMissing(), {0, 2}},
        StreakCase{"DeskGap", Rule::Desk, withGap(), {2, 3}},
        StreakCase{"ProgressGap", Rule::Progress, withGap(), {2, 3}},
        StreakCase{"HomeGap", Rule::Home, withGap(), {2, 3}},
        StreakCase{"DeskTakesChaptersOverALogOfZero", Rule::Desk, withZeroLogYesterday(), {3, 3}},
        StreakCase{"ProgressALogOfZeroEndsTheRun", Rule::Progress, withZeroLogYesterday(), {1, 1}},
        StreakCase{"HomeALogOfZeroEndsTheRun", Rule::Home, withZeroLogYesterday(), {1, 1}},
        StreakCase{"DeskIgnoresOtherBooksChapters", Rule::Desk, withOtherBookYesterday(), {1, 1}},
        StreakCase{"ProgressIgnoresOtherBooksChapters", Rule::Progress, withOtherBookYesterday(), {1, 1}},
        StreakCase{"HomeCountsEveryBooksChapters", Rule::Home, withOtherBookYesterday(), {3, 3}},
        StreakCase{"DeskAddsUpTheDaysLogs", Rule::Desk, withTwoLogsYesterday(), {3, 3}},
        StreakCase{"ProgressAddsUpTheDaysLogs", Rule::Progress, withTwoLogsYesterday(), {3, 3}},
        StreakCase{"HomeTakesTheFirstLogById", Rule::Home, withTwoLogsYesterday(), {1, 1}},
        StreakCase{"ProgressKeepsTheLongestPastRun", Rule::Progress, withOldRun(), {0, 10}},
        StreakCase{"DeskStopsAtItsLookBack", Rule::Desk, daysInARow(70), {61, 61}},
        StreakCase{"ProgressLooksBackAYear", Rule::Progress, daysInARow(400), {365, 365}},
        StreakCase{"HomeLooksBackAYear", Rule::Home, daysInARow(70, Source::ChapterOfOtherBook), {70, 70}}),
    [](const auto &info) { return std::string(info.param.name); });

// Day keys are UTC days stepped back one calendar day at a time, whatever the local zone: around
// a change of the local clock's offset no day is counted twice and none is skipped.
struct ZoneCase
{
    const char *name;
    const char *zone;
    const char *now;
    std::vector<QString> daysWithWords;
    int streak;
};

class StreakZoneTest : public WritingFiguresTest, public ::testing::WithParamInterface<ZoneCase>
{
};

TEST_P(StreakZoneTest, DaysAreUtcDayKeysSteppedBackOneAtATime)
{
    Clock::setLocalZone(QTimeZone(GetParam().zone));
    setNow(QString::fromLatin1(GetParam().now));
    for (const QString &day : GetParam().daysWithWords)
        ASSERT_TRUE(
            m_db.put(Tables::writingLogs,
                     {{"id", toUtf8(day) + "-b1"}, {"date", toUtf8(day)}, {"bookId", "b1"}, {"words", 100}})
                .ok());
    const QString today = Clock::todayKey();
    // Both ends of the window belong to it, so six days before today up to today gives seven
    // entries. Days without words get an entry too, as the cases store words for three days at
    // most.
    const std::vector<DayWords> days = WritingFigures::wordsPerDay(
        m_db, Rule::Desk, QStringLiteral("b1"), WritingFigures::daysBefore(today, 6), today);
    ASSERT_EQ(days.size(), 7u);
    // Entries run from oldest to newest, each exactly one calendar day after the one before.
    for (size_t i = 1; i < days.size(); ++i)
        EXPECT_EQ(WritingFigures::daysBefore(days[i].day, 1), days[i - 1].day);
    // The history is one log a day for b1, with nothing the rules treat differently, so one
    // expected streak serves all three.
    for (const Rule rule : {Rule::Desk, Rule::Progress, Rule::Home}) {
        EXPECT_EQ(WritingFigures::streaksOf(m_db, rule, QStringLiteral("b1"), today).current,
                  GetParam().streak);
        EXPECT_EQ(WritingFigures::currentStreak(m_db, rule, QStringLiteral("b1"), today), GetParam().streak);
    }
}

// In New York 23:30 UTC on 15 March is 19:30 local time. Two local days earlier, before the
// change, 19:30 is 00:30 UTC on 14 March, so stepping by local time would meet the 14th twice and
// miss the 13th. Stepping the keys gives 15, 14, 13 and a streak of 3. In the second Taipei case
// the words lie under 6 March while the key for today is 5 March, so the streak is 0.
INSTANTIATE_TEST_SUITE_P(Zones, StreakZoneTest,
                         ::testing::Values(
                             // Early morning of 6 March in Taipei is still 5 March in UTC.
                             ZoneCase{"TaipeiBeforeUtcMidnight",
                                      "Asia/Taipei",
                                      "2026-03-05T20:00:00.000Z",
                                      {QStringLiteral("2026-03-05"), QStringLiteral("2026-03-04")},
                                      2},
                             ZoneCase{"TaipeiLocalTodayIsNotTheKey",
                                      "Asia/Taipei",
                                      "2026-03-05T20:00:00.000Z",
                                      {QStringLiteral("2026-03-06"), QStringLiteral("2026-03-04")},
                                      0},
                             // New York moved its clocks on 14 March 2027: two days back by the local clock
                             // is the UTC day before yesterday's key, not that of three days back.
                             ZoneCase{"NewYorkAfterTheClockChange",
                                      "America/New_York",
                                      "2027-03-15T23:30:00.000Z",
                                      {QStringLiteral("2027-03-15"), QStringLiteral("2027-03-14"),
                                       QStringLiteral("2027-03-13")},
                                      3}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WritingFiguresTest, BookSumsAndCountsReadTheChapters)
{
    store({0, Source::ChapterOfBook, 120});
    store({3, Source::ChapterOfBook, 30});
    store({0, Source::ChapterOfOtherBook, 7});
    EXPECT_EQ(WritingFigures::bookWords(m_db, QStringLiteral("b1")), 150);
    EXPECT_EQ(WritingFigures::chapterCount(m_db, QStringLiteral("b1")), 2);
    EXPECT_EQ(WritingFigures::bookWordsOfDay(m_db, QStringLiteral("b1"), kToday), 120);
    // Without a book the sum covers all books: 120 of b1 and 7 of b2 make 127. The 30 words from
    // three days ago lie before the starting day.
    EXPECT_EQ(WritingFigures::wordsChangedSince(m_db, std::nullopt, WritingFigures::daysBefore(kToday, 1)),
              127);
    const auto totals = WritingFigures::totalsByBook(m_db);
    EXPECT_EQ(totals.value(QStringLiteral("b1")).chapters, 2);
    EXPECT_EQ(totals.value(QStringLiteral("b2")).words, 7);
}

} // namespace
} // namespace tessaly::test
