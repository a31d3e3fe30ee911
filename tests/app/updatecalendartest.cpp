/*
 * Covers the update calendar from its plain logic up to its widgets. PlatformSchedule edits and
 * reads weekday lists, UpdateCalendar turns a month into whole weeks of cells and counts schedules
 * and entries for them, and UpdateCalendarWidget shows the result and asks a day source for the
 * counts. Weekdays are numbered from Sunday as 0, and days are joined across these layers by a key
 * such as "2026-03-04".
 */
#include "testsupport.h"

#include "app/i18n.h"
#include "app/platformschedule.h"
#include "app/ui/updatecalendargrid.h"
#include "app/ui/updatecalendarwidget.h"
#include "app/updatecalendar.h"
#include "store/clock.h"
#include "store/recorddefaults.h"

#include <QSignalSpy>
#include <QTest>

namespace tessaly::test {
namespace {

ScheduledPlatform platformOn(const char *id, std::vector<int> days, const char *customName = "")
{
    // The stored name is the same for all of these platforms, so a different name in a result must
    // come from customName.
    return {QString::fromLatin1(id), QStringLiteral("book"), QStringLiteral("Penana"),
            QString::fromUtf8(customName), std::move(days)};
}

TEST(PlatformScheduleTest, AddingADayKeepsTheDaysAscendingAndRemovingLeavesTheRest)
{
    EXPECT_EQ(PlatformSchedule::withDay({1, 3}, 0), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(PlatformSchedule::withDay({1, 3}, 3), (std::vector<int>{1, 3}));
    // The list is sorted as a whole and the new day is not merely slotted in: {5, 2} with 4
    // becomes {2, 4, 5}. Adding a day already there, as above, changes nothing.
    EXPECT_EQ(PlatformSchedule::withDay({5, 2}, 4), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(PlatformSchedule::withoutDay({0, 1, 3}, 1), (std::vector<int>{0, 3}));
    // Removing a day that is not in the list leaves it as it was.
    EXPECT_EQ(PlatformSchedule::withoutDay({0, 3}, 6), (std::vector<int>{0, 3}));
}

TEST(PlatformScheduleTest, DueOnAWeekdayTrimsTheCustomNameAndFallsBackToTheName)
{
    const std::vector<ScheduledPlatform> platforms{platformOn("a", {1, 3}),
                                                   platformOn("b", {3}, "  Serial  "), platformOn("c", {2}),
                                                   platformOn("d", {3}, "   ")};
    EXPECT_EQ(PlatformSchedule::dueOn(platforms, 1), (std::vector<DuePlatform>{{"a", "Penana"}}));
    // Platforms keep their input order. The custom name "  Serial  " is trimmed, and the blank one
    // of "d" counts as no name, so the stored name is used.
    EXPECT_EQ(PlatformSchedule::dueOn(platforms, 3),
              (std::vector<DuePlatform>{{"a", "Penana"}, {"b", "Serial"}, {"d", "Penana"}}));
    EXPECT_TRUE(PlatformSchedule::dueOn(platforms, 0).empty());
    // Trimming belongs to dueOn alone; displayName returns the custom name with its spaces, even
    // when it is nothing else.
    EXPECT_EQ(platforms[1].displayName(), QStringLiteral("  Serial  "));
    EXPECT_EQ(platforms[3].displayName(), QStringLiteral("   "));
}

TEST(PlatformScheduleTest, ReadsOnlyTheNumbersOfTheStoredDays)
{
    Record record = RecordDefaults::platform(QStringLiteral("book"));
    // Stored data may hold other types. The string "3" is not converted and null is dropped, which
    // leaves 1 and 5; a value that is no array, as below, gives no days.
    record["recurringDays"] = Record::parse(R"([1, "3", 5, null])");
    EXPECT_EQ(ScheduledPlatform::fromRecord(record).recurringDays, (std::vector<int>{1, 5}));
    record["recurringDays"] = "1,3";
    EXPECT_TRUE(ScheduledPlatform::fromRecord(record).recurringDays.empty());
}

struct MonthCase
{
    // Any day of the month will do, since the calendar goes back to the first: 2026-03-17 must
    // give the grid of March.
    const char *month;
    const char *firstShown;
    int rows;
};

class UpdateCalendarMonthTest : public ::testing::TestWithParam<MonthCase>
{
};

TEST_P(UpdateCalendarMonthTest, StartsOnTheSundayOnOrBeforeTheFirstWithWholeWeeks)
{
    const UpdateCalendar calendar(QDate::fromString(QString::fromLatin1(GetParam().month), Qt::ISODate));
    EXPECT_EQ(calendar.firstShown(),
              QDate::fromString(QString::fromLatin1(GetParam().firstShown), Qt::ISODate));
    EXPECT_EQ(calendar.rows(), GetParam().rows);
    const std::vector<CalendarCell> cells = calendar.cells();
    // The sizes must agree before front and back are used below, so this one stops the test.
    ASSERT_EQ(int(cells.size()), GetParam().rows * 7);
    EXPECT_EQ(cells.front().date.dayOfWeek(), Qt::Sunday);
    // Every day of the month is shown, in order.
    const QDate first = calendar.month();
    EXPECT_EQ(
        std::count_if(cells.cbegin(), cells.cend(), [](const CalendarCell &cell) { return cell.inMonth; }),
        first.daysInMonth());
    EXPECT_GE(cells.back().date, first.addDays(first.daysInMonth() - 1));
}

// Rows follow from the days before the 1st plus the length of the month. May 2026 has 5 leading
// days and 31 of its own, 36 cells, so it needs 6 rows. February 2026 starts on a Sunday and would
// fit in 4 rows, yet 5 are expected, so the grid has at least five rows here and the last one lies
// wholly in March.
INSTANTIATE_TEST_SUITE_P(
    Months, UpdateCalendarMonthTest,
    ::testing::Values(MonthCase{"2026-03-17", "2026-03-01", 5}, // starts on a Sunday
                      MonthCase{"2026-02-01", "2026-02-01", 5},
                      MonthCase{"2026-05-31", "2026-04-26", 6}, // Friday the 1st, 31 days
                      MonthCase{"2027-01-04", "2026-12-27", 6}, MonthCase{"2026-06-30", "2026-05-31", 5},
                      MonthCase{"2026-08-01", "2026-07-26", 6})); // Saturday the 1st

class UpdateCalendarTest : public WorkspaceTest
{
};

TEST_F(UpdateCalendarTest, MarksTodayByTheLocalDateAndDimsOtherMonths)
{
    // The zone and the clock must be set before today() is asked, because the same instant is
    // still March 31st in UTC.
    Clock::setLocalZone(QTimeZone("Asia/Taipei"));
    setNow(QStringLiteral("2026-03-31T17:00:00.000Z")); // 01:00 on April 1st in Taipei
    UpdateCalendar calendar(UpdateCalendar::today());
    EXPECT_EQ(calendar.month(), QDate(2026, 4, 1));
    const std::vector<CalendarCell> cells = calendar.cells();
    const auto today =
        std::find_if(cells.cbegin(), cells.cend(), [](const CalendarCell &cell) { return cell.today; });
    // Stops here if no cell is marked, since the iterator is dereferenced next.
    ASSERT_NE(today, cells.cend());
    EXPECT_EQ(today->dayKey, QStringLiteral("2026-04-01"));
    EXPECT_TRUE(today->inMonth);
    // April 1st is a Wednesday, so the grid opens three days earlier, on a Sunday in March.
    EXPECT_EQ(cells.front().dayKey, QStringLiteral("2026-03-29"));
    EXPECT_FALSE(cells.front().inMonth);

    calendar.showPrevious();
    calendar.showPrevious();
    EXPECT_EQ(calendar.month(), QDate(2026, 2, 1));
    calendar.showNext();
    EXPECT_EQ(calendar.month(), QDate(2026, 3, 1));
}

TEST_F(UpdateCalendarTest, CountsScheduledPlatformsByWeekdayAndEntriesByDayKey)
{
    const std::vector<CalendarCell> cells = UpdateCalendar(QDate(2026, 3, 1)).cells();
    // Platforms count by weekday and entries by day key, and CalendarDay holds them in that order.
    // Wednesday the 4th gets {2, 2}: both platforms are due on day 3, and the map gives it two
    // entries.
    const QHash<QString, CalendarDay> days =
        UpdateCalendar::days(cells, {platformOn("a", {1, 3}), platformOn("b", {3})},
                             {{QStringLiteral("2026-03-04"), 2}, {QStringLiteral("2026-03-06"), 1}});
    // Five rows of seven cells: days with nothing scheduled or written have an entry too, with
    // zeros.
    EXPECT_EQ(days.size(), 35);
    EXPECT_EQ(days.value(QStringLiteral("2026-03-02")), (CalendarDay{1, 0})); // Monday
    EXPECT_EQ(days.value(QStringLiteral("2026-03-04")), (CalendarDay{2, 2})); // Wednesday
    EXPECT_EQ(days.value(QStringLiteral("2026-03-06")), (CalendarDay{0, 1}));
    EXPECT_EQ(days.value(QStringLiteral("2026-03-01")), (CalendarDay{0, 0}));
    // The same pair reads "5 / 2" or "2 / 5" depending on the order asked for, so a caller must
    // pick the one its view uses.
    EXPECT_EQ(UpdateCalendar::toolTip({2, 5}, UpdateCalendar::ToolTipOrder::EntriesFirst),
              QStringLiteral("5 / 2"));
    EXPECT_EQ(UpdateCalendar::toolTip({2, 5}, UpdateCalendar::ToolTipOrder::ScheduledFirst),
              QStringLiteral("2 / 5"));
}

TEST_F(UpdateCalendarTest, EntriesByDayReadTheBookOrEveryBookWithinTheRange)
{
    // Writes one entry for the book on the date. The date is stored unchecked, which lets the test
    // add one that is not a date.
    const auto stat = [this](const char *bookId, const char *date) {
        Record entry = RecordDefaults::platformStat(QString::fromLatin1(bookId), QStringLiteral("p"));
        entry["date"] = date;
        ASSERT_TRUE(m_db.put(QStringLiteral("platformStats"), entry));
    };
    stat("one", "2026-03-04");
    stat("one", "2026-03-04");
    stat("two", "2026-03-04");
    stat("one", "2026-04-20"); // outside the range
    stat("one", "someday");    // not a day key: in no cell
    // The range is the span of March's grid, March 1st to April 4th, and not just the month, so
    // entries in the trailing April cells would count.
    const QHash<QString, int> mine =
        UpdateCalendar::entriesByDay(m_db, QStringLiteral("one"), QDate(2026, 3, 1), QDate(2026, 4, 4));
    EXPECT_EQ(mine, (QHash<QString, int>{{QStringLiteral("2026-03-04"), 2}}));
    // Without a book the entries of both books are added up: two of "one" and one of "two" make 3.
    const QHash<QString, int> all =
        UpdateCalendar::entriesByDay(m_db, std::nullopt, QDate(2026, 3, 1), QDate(2026, 4, 4));
    EXPECT_EQ(all, (QHash<QString, int>{{QStringLiteral("2026-03-04"), 3}}));
}

TEST_F(UpdateCalendarTest, HeadingNamesTheMonthInTheLanguage)
{
    EXPECT_EQ(UpdateCalendar::heading(QDate(2027, 1, 1), QStringLiteral("en")),
              QStringLiteral("January 2027"));
    // The Chinese heading is built from numbers, and the month has no leading zero.
    EXPECT_EQ(UpdateCalendar::heading(QDate(2027, 1, 1), QStringLiteral("zh-TW")),
              QStringLiteral("2027年1月"));
    EXPECT_EQ(UpdateCalendar::heading(QDate(2026, 12, 1), QStringLiteral("zh-CN")),
              QStringLiteral("2026年12月"));
}

// The tests below set no clock, yet expect today to be March 5th 2026, so they rely on the base
// fixture for it.
class UpdateCalendarWidgetTest : public ViewTest
{
};

TEST_F(UpdateCalendarWidgetTest, AsksTheDaySourceForEachMonthAndReportsTheDayClicked)
{
    UpdateCalendarWidget calendar;
    std::vector<QDate> asked;
    // Records the first cell of each request and fills only cell 10, so a tool tip or click on
    // that cell can be traced to this answer.
    calendar.setDaySource([&asked](const std::vector<CalendarCell> &cells) {
        asked.push_back(cells.front().date);
        return QHash<QString, CalendarDay>{{cells[10].dayKey, CalendarDay{1, 2}}};
    });
    calendar.resize(420, 320);
    EXPECT_EQ(calendar.headingText(), QStringLiteral("March 2026"));
    QSignalSpy months(&calendar, &UpdateCalendarWidget::monthChanged);
    calendar.showNext();
    EXPECT_EQ(calendar.headingText(), QStringLiteral("April 2026"));
    ASSERT_EQ(months.count(), 1);
    // One request per month: March's grid starts on March 1st and April's on March 29th. The
    // resize must not cause another.
    EXPECT_EQ(asked, (std::vector<QDate>{QDate(2026, 3, 1), QDate(2026, 3, 29)}));

    UpdateCalendarGrid *grid = calendar.grid();
    // The widget puts entries first, so CalendarDay{1, 2} reads "2 / 1".
    EXPECT_EQ(grid->toolTipOf(10), QStringLiteral("2 / 1"));
    QSignalSpy chosen(&calendar, &UpdateCalendarWidget::dayChosen);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(10).center());
    ASSERT_EQ(chosen.count(), 1);
    // Cell 10 is ten days after March 29th, which is April 8th.
    EXPECT_EQ(chosen.at(0).at(0).toDate(), QDate(2026, 4, 8));
}

TEST_F(UpdateCalendarWidgetTest, ArrowKeysMoveThroughDaysAndIntoTheNextMonth)
{
    UpdateCalendarWidget calendar;
    calendar.resize(420, 320);
    UpdateCalendarGrid *grid = calendar.grid();
    // Looks the date up anew on each call, because both the cells and the focused index change
    // when the month turns.
    const auto focusedDate = [grid] { return grid->cells().at(std::size_t(grid->focusedIndex())).date; };
    EXPECT_EQ(focusedDate(), QDate(2026, 3, 5)); // today
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Right);
    // Down moves a week and Right a day: the 5th plus 7 plus 1 is the 13th.
    EXPECT_EQ(focusedDate(), QDate(2026, 3, 13));
    for (int week = 0; week < 3; ++week)
        QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(focusedDate(), QDate(2026, 4, 3)); // the last row still shows April 3rd
    // March's 35 cells end on April 4th, so a week after April 3rd is off the grid. The calendar
    // turns to April and keeps the focus on the date reached, April 10th.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(calendar.headingText(), QStringLiteral("April 2026"));
    EXPECT_EQ(focusedDate(), QDate(2026, 4, 10));
    QSignalSpy chosen(&calendar, &UpdateCalendarWidget::dayChosen);
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
}

} // namespace
} // namespace tessaly::test
