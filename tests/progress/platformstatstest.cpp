/*
 * Checks the platform figures at two levels. The PlatformFigures functions are pure calculations
 * over entries built in memory: latest entry, weekly growth, number parsing, labels and day keys.
 * PlatformStatsSession is then driven against a real test database, where a test either acts
 * through the session and reads the tables back, or writes rows directly and calls settle() before
 * asking the session about them. The session's selection decides which platform a draft, a field
 * change or a deletion applies to.
 */
#include "platformtestsupport.h"

#include "progress/platformfigures.h"
#include "progress/platformstatssession.h"
#include "store/clock.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QSignalSpy>

namespace tessaly::test {
namespace {

// Builds an entry in memory without touching a database. The empty braces leave the fourth member
// at its default, and subscribers may be omitted where a case looks at views alone.
StatEntry entry(const char *id, const char *platformId, const char *date, qint64 views,
                qint64 subscribers = 0)
{
    return {QString::fromLatin1(id),
            QString::fromLatin1(platformId),
            QString::fromLatin1(date),
            {},
            views,
            subscribers};
}

TEST(PlatformFiguresTest, LatestEntryHasTheGreatestDateAndTiesGoToTheFirstId)
{
    // The rows are deliberately out of order. For p, the ids b and a share the greatest date
    // 03-04, and a wins the tie although b comes first in the list. The later 03-09 row belongs to
    // q and must not be picked.
    const std::vector<StatEntry> entries{entry("b", "p", "2026-03-04", 5), entry("c", "p", "2026-03-01", 9),
                                         entry("a", "p", "2026-03-04", 7), entry("d", "q", "2026-03-09", 1)};
    EXPECT_EQ(PlatformFigures::latest(entries, QStringLiteral("p"))->id, QStringLiteral("a"));
    EXPECT_FALSE(PlatformFigures::latest(entries, QStringLiteral("none")).has_value());
    const std::vector<StatEntry> newestFirst =
        PlatformFigures::ofPlatform(entries, QStringLiteral("p"), false);
    // Passing false asks for descending dates, so the oldest of the three p rows, c from 03-01,
    // ends up last.
    ASSERT_EQ(newestFirst.size(), 3u);
    EXPECT_EQ(newestFirst.back().id, QStringLiteral("c"));
}

struct GrowthCase
{
    const char *name;
    std::vector<StatEntry> entries;
    Growth expected;
};

class PlatformGrowthTest : public ::testing::TestWithParam<GrowthCase>
{
};

// Today is Thursday 2026-03-05: this week runs from Sunday 03-01 to Saturday 03-07.
TEST_P(PlatformGrowthTest, ThisWeekMinusLastWeek)
{
    EXPECT_EQ(PlatformFigures::growth(GetParam().entries, QDate(2026, 3, 5)), GetParam().expected);
}

// Falling puts its rows on both sides of the week boundary: Sunday 03-01 counts as this week and
// Saturday 02-28 as last week, so 100 - 150 = -50 and 4 - 1 = 3. Equal uses the outermost days of
// the two weeks, 03-07 and 02-22. The last case steps one day beyond each end, to 02-21 and 03-08,
// and adds a text that is no date, so the 10 views of 03-02 are all that count.
INSTANTIATE_TEST_SUITE_P(
    Weeks, PlatformGrowthTest,
    ::testing::Values(
        GrowthCase{"Falling",
                   {entry("a", "p", "2026-03-01", 100, 4), entry("b", "q", "2026-02-28", 150, 1)},
                   {-50, 3}},
        GrowthCase{"Equal", {entry("a", "p", "2026-03-07", 80), entry("b", "p", "2026-02-22", 80)}, {0, 0}},
        GrowthCase{"OlderAndUndatedCountInNoWeek",
                   {entry("a", "p", "2026-02-21", 999), entry("b", "p", "soon", 999),
                    entry("c", "p", "2026-03-08", 999), entry("d", "p", "2026-03-02", 10)},
                   {10, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PlatformFiguresTest, SignedDifferencesAndChartLabels)
{
    EXPECT_EQ(PlatformFigures::signedText(0), QStringLiteral("+0"));
    EXPECT_EQ(PlatformFigures::signedText(-50), QStringLiteral("-50"));
    EXPECT_EQ(PlatformFigures::signedText(1234), QStringLiteral("+1,234"));
    EXPECT_EQ(PlatformFigures::chartLabel(QStringLiteral("2026-03-05")), QStringLiteral("03/05"));
    // Text that is not a date passes through unchanged instead of becoming an empty label.
    EXPECT_EQ(PlatformFigures::chartLabel(QStringLiteral("next week")), QStringLiteral("next week"));
}

TEST(PlatformFiguresTest, CountsTakeDigitsWithOrWithoutGroupSeparators)
{
    EXPECT_EQ(PlatformFigures::parseCount(QStringLiteral("1,234")), 1234);
    EXPECT_EQ(PlatformFigures::parseCount(QStringLiteral(" 98765 ")), 98765);
    // An empty field means zero, not an error.
    EXPECT_EQ(PlatformFigures::parseCount(QString()), 0);
    EXPECT_EQ(PlatformFigures::parseCount(QStringLiteral("12,34")), 1234); // mid-edit of "1,234"
    // This value would still fit a signed 64-bit integer, so the refusal comes from a tighter
    // limit than overflow.
    EXPECT_EQ(PlatformFigures::parseCount(QStringLiteral("1234567890123456789")), std::nullopt);
    EXPECT_EQ(PlatformFigures::parseCount(QStringLiteral("-5")), std::nullopt);
    EXPECT_EQ(PlatformFigures::parseCount(QStringLiteral("1.5")), std::nullopt);
    EXPECT_EQ(PlatformFigures::parseCount(QStringLiteral("12a")), std::nullopt);
}

TEST(PlatformFiguresTest, DayKeysAreValidDatesInTheirOneForm)
{
    EXPECT_TRUE(PlatformFigures::isDayKey(QStringLiteral("2026-02-28")));
    EXPECT_FALSE(PlatformFigures::isDayKey(QStringLiteral("2026-02-30")));
    // A real date without zero padding is refused too. Fixed-width keys sort as text in date
    // order, which unpadded ones would not.
    EXPECT_FALSE(PlatformFigures::isDayKey(QStringLiteral("2026-2-3")));
    EXPECT_FALSE(PlatformFigures::isDayKey(QStringLiteral("2026/02/03")));
}

// Starts each test with one book chosen and no platforms. The session member is built on the
// fixture's database, and the book must be stored before setBook() names it.
class PlatformStatsSessionTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        m_build.book({{"id", "book"}, {"title", "Book"}});
        m_session.setBook(QStringLiteral("book"));
    }
    std::vector<Record> stored(const QString &table) const { return m_db.all(table); }

    PlatformStatsSession m_session{m_db};
};

TEST_F(PlatformStatsSessionTest, AddedPlatformIsChosenWithDefaultsAndTheFirstCountsAsChosenOtherwise)
{
    EXPECT_TRUE(m_session.selectedId().isEmpty());
    EXPECT_EQ(m_session.draft(), nullptr);
    ASSERT_TRUE(m_session.addPlatform());
    ASSERT_EQ(m_session.platforms().size(), 1u);
    const ScheduledPlatform &added = m_session.platforms().front();
    EXPECT_EQ(added.name, QStringLiteral("Penana"));
    EXPECT_EQ(m_session.selectedId(), added.id);
    EXPECT_EQ(textField(*m_session.draft(), "date"), QStringLiteral("2026-03-05"));
    // A new platform has no target, which is reported as nullopt and not as zero.
    EXPECT_EQ(m_session.targetViews(added.id), std::nullopt);

    addPlatform("0-first", {});
    settle();
    // The existing session already has a choice, so a second one is needed to see the fallback:
    // with nothing chosen yet, it takes the first platform in the list.
    PlatformStatsSession fresh(m_db);
    fresh.setBook(QStringLiteral("book"));
    EXPECT_EQ(fresh.selectedId(), QStringLiteral("0-first"));
}

TEST_F(PlatformStatsSessionTest, PlatformFieldsAreStoredAtOnceAndMarkingADayKeepsTheDaysAscending)
{
    addPlatform("p", {1, 3});
    settle();
    m_session.select(QStringLiteral("p"));
    ASSERT_TRUE(m_session.setPlatformField("customName", "Serial"));
    ASSERT_TRUE(m_session.setPlatformField("targetViews", 5000));
    // Sunday is stored as 0, whereas QDate::dayOfWeek() numbers it 7. It was absent from [1, 3],
    // so the toggle adds it, and it must land in front and not at the end.
    ASSERT_TRUE(m_session.toggleScheduledDay(QDate(2026, 3, 1))); // a Sunday
    const Record platform = *m_db.get(Tables::platforms, QStringLiteral("p"));
    EXPECT_EQ(platform["recurringDays"], Record::parse("[0, 1, 3]"));
    EXPECT_EQ(textField(platform, "customName"), QStringLiteral("Serial"));
    // This equality relies on the test clock standing still between the write and the check.
    EXPECT_EQ(textField(platform, "updatedAt"), Clock::nowIso());
    EXPECT_EQ(m_session.targetViews(QStringLiteral("p")), 5000);
    EXPECT_EQ(m_session.selected()->displayName(), QStringLiteral("Serial"));

    // Wednesday is 3 and already in [0, 1, 3], so the same call now removes it.
    ASSERT_TRUE(m_session.toggleScheduledDay(QDate(2026, 3, 4))); // a Wednesday
    EXPECT_EQ((*m_db.get(Tables::platforms, QStringLiteral("p")))["recurringDays"], Record::parse("[0, 1]"));
    // A null value clears the target, so targetViews() returns to nullopt.
    ASSERT_TRUE(m_session.setPlatformField("targetViews", nullptr));
    EXPECT_EQ(m_session.targetViews(QStringLiteral("p")), std::nullopt);
}

TEST_F(PlatformStatsSessionTest, EachPlatformKeepsItsDraftAndAddingAlwaysAddsANewEntry)
{
    addPlatform("p", {});
    addPlatform("q", {});
    settle();
    m_session.select(QStringLiteral("p"));
    m_session.setDraftField("views", 120);
    m_session.select(QStringLiteral("q"));
    // The 120 typed for p must not leak into q's draft, and must still be there when p is chosen
    // again below.
    EXPECT_EQ(integerField(*m_session.draft(), "views"), 0);
    m_session.select(QStringLiteral("p"));
    EXPECT_EQ(integerField(*m_session.draft(), "views"), 120);

    ASSERT_TRUE(m_session.addEntry().result);
    EXPECT_EQ(integerField(*m_session.draft(), "views"), 0);
    // The draft was reset by the first add, so this stores a second row with zero views for the
    // same platform and day. It must not replace the first one.
    ASSERT_TRUE(m_session.addEntry().result);
    const std::vector<Record> entries = stored(Tables::platformStats);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NE(textField(entries[0], "id"), textField(entries[1], "id"));
    EXPECT_EQ(m_session.entries().size(), 2u);
    EXPECT_EQ(textField(entries[0], "platformId"), QStringLiteral("p"));
    EXPECT_EQ(textField(entries[0], "bookId"), QStringLiteral("book"));
}

TEST_F(PlatformStatsSessionTest, ADateThatIsNoDayKeyIsRefusedAndTheDraftKept)
{
    addPlatform("p", {});
    settle();
    // No select() call is needed, as p is the only platform and is chosen by default.
    m_session.setDraftField("date", "2026-3-5");
    m_session.setDraftField("views", 7);
    const PlatformStatsSession::Added added = m_session.addEntry();
    EXPECT_TRUE(added.badDate);
    EXPECT_TRUE(stored(Tables::platformStats).empty());
    EXPECT_EQ(integerField(*m_session.draft(), "views"), 7);
    // Replacing just the date is enough to make the kept draft acceptable.
    m_session.editDay(QDate(2026, 3, 2));
    EXPECT_TRUE(m_session.addEntry().result);
    EXPECT_EQ(m_session.entries().front().date, QStringLiteral("2026-03-02"));
}

TEST_F(PlatformStatsSessionTest, DayShowsWordsOfEveryBookScheduledNamesAndCompletedEntries)
{
    addPlatform("p", {1}, "Serial");
    addPlatform("q", {1, 2});
    m_build.chapter(QStringLiteral("book"), {{"id", "c1"}, {"title", "Opening"}});
    // Words are summed over all books: 900 for this one and 100 for another give 1000 for the day.
    for (const auto &[bookId, words] : {std::pair{"book", 900}, std::pair{"other", 100}})
        m_build.put(Tables::writingLogs, {{"id", std::string("2026-03-02-") + bookId},
                                          {"date", "2026-03-02"},
                                          {"bookId", bookId},
                                          {"words", words}});
    Record published = RecordDefaults::platformStat(QStringLiteral("book"), QStringLiteral("p"));
    published["date"] = "2026-03-02";
    published["chapterId"] = "c1";
    ASSERT_TRUE(m_db.put(Tables::platformStats, published));
    // No platform record has this id, yet the entry must still count as completed.
    addEntry("gone", "2026-03-02");
    settle();

    const PlatformDay day = m_session.dayOf(QDate(2026, 3, 2));
    EXPECT_EQ(day.words, 1000);
    EXPECT_EQ(day.scheduled, (QStringList{QStringLiteral("Serial"), QStringLiteral("Penana")}));
    ASSERT_EQ(day.completed.size(), 2u);
    // Looked up by its chapter, since the test fixes no order for the two completed lines. The
    // other line has no chapter and so an empty title.
    const auto opening =
        std::find_if(day.completed.cbegin(), day.completed.cend(),
                     [](const PlatformDay::Completed &line) { return !line.chapter.isEmpty(); });
    ASSERT_NE(opening, day.completed.cend());
    EXPECT_EQ(opening->platform, QStringLiteral("Serial"));
    EXPECT_EQ(opening->chapter, QStringLiteral("Opening"));
}

TEST_F(PlatformStatsSessionTest, DeletionsRemoveWhatTheyNameAndThePlatformWithItsEntries)
{
    addPlatform("p", {});
    addPlatform("q", {});
    addPlatform("r", {});
    const QString one = addEntry("p", "2026-03-01");
    addEntry("p", "2026-03-02");
    addEntry("p", "2026-03-02");
    addEntry("q", "2026-03-02");
    settle();
    m_session.select(QStringLiteral("p"));
    ASSERT_TRUE(m_session.deleteEntry(one));
    // entries() spans the platforms of the book: two rows of p and one of q remain. The count by
    // day below covers the chosen platform alone.
    EXPECT_EQ(m_session.entries().size(), 3u);
    EXPECT_EQ(m_session.selectedEntriesOn(QStringLiteral("2026-03-02")), 2);
    ASSERT_TRUE(m_session.deleteSelectedEntriesOn(QStringLiteral("2026-03-02")));
    EXPECT_EQ(m_session.entries().size(), 1u); // q's entry of that day stays

    m_session.select(QStringLiteral("q"));
    ASSERT_TRUE(m_session.deleteSelectedPlatform());
    EXPECT_TRUE(m_session.entries().empty());
    // With the chosen platform gone, the choice falls back to the first one left.
    EXPECT_EQ(m_session.selectedId(), QStringLiteral("p"));
    ASSERT_TRUE(m_session.deleteSelectedPlatform()); // no entries: just the platform
    EXPECT_EQ(m_session.selectedId(), QStringLiteral("r"));
    EXPECT_EQ(stored(Tables::platforms).size(), 1u);
}

} // namespace
} // namespace tessaly::test
