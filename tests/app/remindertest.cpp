/*
 * Checks the reminders for platform update days and project deadlines. ReminderList::build reads
 * platforms, recorded stats and projects from the database and gives plain entries, which
 * ReminderFeed turns into texts, a window title and a change signal. The helpers write records
 * straight to the database, and the tests build the list again after each change. Expected dates
 * hang on the fixture's clock and on the local zone.
 */
#include "testsupport.h"

#include "app/i18n.h"
#include "app/reminderfeed.h"
#include "app/reminderlist.h"
#include "store/clock.h"
#include "store/recorddefaults.h"

#include <QSignalSpy>
#include <QTest>

namespace tessaly::test {
namespace {

// The fixture's now is Thursday 2026-03-05 10:00 UTC; last Monday was 2026-03-02.
class ReminderTest : public WorkspaceTest
{
protected:
    // Days are weekday numbers with Monday as 1, so {4} is Thursday. An empty customName leaves
    // the label to the platform's default name.
    QString addPlatform(const char *id, std::initializer_list<int> days, const char *customName = "")
    {
        Record platform = RecordDefaults::platform(QStringLiteral("book"));
        platform["id"] = id;
        platform["customName"] = customName;
        platform["recurringDays"] = Record(days);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so need
        // a void function.
        EXPECT_TRUE(m_db.put(QStringLiteral("platforms"), platform));
        return QString::fromLatin1(id);
    }
    // Stores a stat of the platform for that date, which settles the scheduled day of the same
    // date and no other.
    void record(const char *platformId, const char *date)
    {
        Record stat = RecordDefaults::platformStat(QStringLiteral("book"), QString::fromLatin1(platformId));
        stat["date"] = date;
        EXPECT_TRUE(m_db.put(QStringLiteral("platformStats"), stat));
    }
    // Writes only the project. A book record has to be stored separately, and some tests leave it
    // out on purpose.
    void setDeadline(const char *bookId, const char *deadline)
    {
        Record project = RecordDefaults::project(QString::fromLatin1(bookId));
        project["deadline"] = deadline;
        EXPECT_TRUE(m_db.put(QStringLiteral("projects"), project));
    }
    // Nothing is kept between calls, so each one sees the writes made just before it.
    std::vector<Reminder> build() const { return ReminderList::build(m_db); }
};

TEST_F(ReminderTest, UnrecordedScheduledDayOfThePastWeekIsOverdueUntilRecorded)
{
    addPlatform("p1", {1});
    std::vector<Reminder> reminders = build();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].kind, ReminderKind::Overdue);
    EXPECT_EQ(reminders[0].label, QStringLiteral("Penana"));
    EXPECT_EQ(reminders[0].date, QStringLiteral("2026-03-02"));
    EXPECT_EQ(ReminderFeed::detailText(reminders[0]), QStringLiteral("Overdue · Mar 02, 2026"));

    record("p1", "2026-03-02");
    EXPECT_TRUE(build().empty());
}

TEST_F(ReminderTest, LaterRecordedDayLeavesTheEarlierOneReported)
{
    // With both days open, Wednesday comes first in the list. Recording it must not settle Monday,
    // which then is the only entry.
    addPlatform("p1", {1, 3}); // Monday 03-02 and Wednesday 03-04
    EXPECT_EQ(build().at(0).date, QStringLiteral("2026-03-04"));
    record("p1", "2026-03-04");
    std::vector<Reminder> reminders = build();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].date, QStringLiteral("2026-03-02"));
    record("p1", "2026-03-02");
    EXPECT_TRUE(build().empty());
}

TEST_F(ReminderTest, LookBackCoversSevenDaysAndNotToday)
{
    // Seven days before 2026-03-05 is 2026-02-26, again a Thursday, so one platform gives two
    // entries: today's and an overdue one.
    addPlatform("p1", {4}); // Thursday: due today, and 7 days ago
    std::vector<Reminder> reminders = build();
    ASSERT_EQ(reminders.size(), 2u);
    EXPECT_EQ(reminders[0].kind, ReminderKind::DueToday);
    EXPECT_EQ(reminders[1].date, QStringLiteral("2026-02-26"));
    record("p1", "2026-02-26");
    record("p1", "2026-02-19"); // eight days ago is never reported anyway
    reminders = build();
    // The stat for 02-26 settles the overdue entry alone; today has no stat and stays due.
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].kind, ReminderKind::DueToday);
}

TEST_F(ReminderTest, AnEntryOfAnotherPlatformDoesNotCount)
{
    addPlatform("p1", {1});
    addPlatform("p2", {2});
    // Monday is the due day of p1, but the stat belongs to p2, whose own due day is Tuesday. So p1
    // stays overdue for 03-02 and p2 for 03-03.
    record("p2", "2026-03-02");
    const std::vector<Reminder> reminders = build();
    ASSERT_EQ(reminders.size(), 2u);
    EXPECT_EQ(reminders[0].date, QStringLiteral("2026-03-02"));
    EXPECT_EQ(reminders[1].date, QStringLiteral("2026-03-03"));
}

TEST_F(ReminderTest, DeadlinesFromTodayOnInOrderAfterPlatforms)
{
    Record book = RecordDefaults::book(QStringLiteral("s"));
    book["id"] = "b-today";
    book["title"] = "Jade Sword";
    ASSERT_TRUE(m_db.put(QStringLiteral("books"), book));
    setDeadline("b-today", "2026-03-05");
    // A deadline already past gives no entry, which leaves one platform and three deadlines below.
    setDeadline("b-yesterday", "2026-03-04");
    setDeadline("c-missing-book", "2027-01-01");
    setDeadline("a-missing-book", "2026-06-01");
    addPlatform("p1", {4}, "  My site  ");
    // Settles last Thursday, so that the platform adds only its entry for today.
    record("p1", "2026-02-26");

    const std::vector<Reminder> reminders = build();
    ASSERT_EQ(reminders.size(), 4u);
    // The custom name is trimmed for the label.
    EXPECT_EQ(reminders[0].label, QStringLiteral("My site"));
    EXPECT_EQ(ReminderFeed::detailText(reminders[0]), QStringLiteral("Due today"));
    EXPECT_EQ(ReminderFeed::labelText(reminders[1]), QStringLiteral("Jade Sword"));
    EXPECT_EQ(ReminderFeed::detailText(reminders[1]), QStringLiteral("Deadline · Mar 05, 2026"));
    // A deadline whose book record does not exist is still listed, under a general text in place
    // of a title.
    EXPECT_EQ(ReminderFeed::labelText(reminders[2]), QStringLiteral("No book selected"));
    EXPECT_EQ(reminders[2].date, QStringLiteral("2026-06-01")); // the sooner deadline first
    EXPECT_EQ(reminders[3].date, QStringLiteral("2027-01-01"));
    // The texts are made when asked for, so the same reminder reads in the new language without
    // building the list again.
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    EXPECT_TRUE(ReminderFeed::detailText(reminders[1]).endsWith(QStringLiteral("2026年03月05日")));
    I18n::instance().setLanguage(QStringLiteral("en"));
}

TEST_F(ReminderTest, TheListIsBuiltAgainAtLocalMidnight)
{
    // 10:00 UTC is 18:00 in Taipei: six hours to the new day.
    Clock::setLocalZone(QTimeZone("Asia/Taipei"));
    EXPECT_EQ(ReminderFeed::msToNextLocalDay(), 6 * 3600 * 1000);
    // 23:59:59 in Taipei, one second before the new day.
    setNow(QStringLiteral("2026-03-05T15:59:59.000Z"));
    EXPECT_EQ(ReminderFeed::msToNextLocalDay(), 1000);
}

TEST_F(ReminderTest, WeekdaysFollowTheLocalCalendar)
{
    // 23:30 on Wednesday in UTC is already Thursday in Taipei.
    setNow(QStringLiteral("2026-03-04T23:30:00.000Z"));
    Clock::setLocalZone(QTimeZone("Asia/Taipei"));
    addPlatform("p1", {4});
    // By the UTC weekday, Wednesday, this list would be empty.
    ASSERT_EQ(ReminderList::dueToday(m_db).size(), 1u);
    EXPECT_EQ(ReminderList::dueToday(m_db)[0].platformId, QStringLiteral("p1"));
}

TEST_F(ReminderTest, WindowTitleCountsTheRemindersLive)
{
    ReminderFeed feed(m_db);
    // With no reminders the title carries no count.
    EXPECT_EQ(feed.windowTitle(), QStringLiteral("Tessaly"));
    QSignalSpy spy(&feed, &ReminderFeed::changed);
    addPlatform("p1", {4});
    addPlatform("p2", {1});
    setDeadline("b1", "2026-04-01");
    // The writes of one turn are read once, after it.
    ASSERT_TRUE(spy.wait());
    EXPECT_EQ(feed.reminders().size(), 4u); // p1 due today and overdue, p2 overdue, one deadline
    record("p1", "2026-02-26");
    ASSERT_TRUE(spy.wait());
    // Recording 02-26 takes away the overdue entry of p1: 4 - 1 = 3.
    EXPECT_EQ(feed.windowTitle(), QStringLiteral("(3) Tessaly"));
    // Four writes in two turns give two signals, not four.
    EXPECT_EQ(spy.count(), 2);
}

} // namespace
} // namespace tessaly::test
