/*
 * Builds the reminders from the store: platforms due today, then missed update days, then coming
 * deadlines. build() reads the platforms once for the first two groups, and appendDeadlines()
 * reads projects and their books. Nothing is cached and each part depends on today's date, so a
 * list has to be built again after midnight.
 */
#include "app/reminderlist.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/record.h"
#include "store/tablenames.h"

#include <QSet>

namespace tessaly {

namespace {

// Local weekday of the moment n days back, matching the day key of Clock::dayKeyDaysBack(n).
int weekdayDaysBack(int days)
{
    // dayOfWeek() runs from Monday as 1 to Sunday as 7; the remainder turns Sunday into 0, the
    // numbering of recurringDays.
    return Clock::toLocal(Clock::nowUtc()).date().addDays(-days).dayOfWeek() % 7;
}

// "platformId|date" of every statistics entry dated within the look-back window.
QSet<QString> recordedDays(const Database &db)
{
    QSet<QString> recorded;
    // The range leaves today out and matches the days appendOverdue() walks through.
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT platformId, date FROM platformStats WHERE date >= ? AND date < ?"),
                  {Clock::dayKeyDaysBack(ReminderList::overdueLookbackDays), Clock::todayKey()});
    for (const QVariantList &row : rows)
        recorded.insert(row.value(0).toString() + QLatin1Char('|') + row.value(1).toString());
    return recorded;
}

void appendOverdue(const Database &db, const std::vector<ScheduledPlatform> &platforms,
                   std::vector<Reminder> &out)
{
    const QSet<QString> recorded = recordedDays(db);
    for (const ScheduledPlatform &platform : platforms) {
        // Goes back from yesterday and stops at the first update day without an entry, so a
        // platform gets at most one overdue reminder. On a Saturday, a platform updating Mondays
        // and Thursdays is tested at 2 days back, and at 5 only if Thursday has an entry and the
        // window reaches that far.
        for (int back = 1; back <= ReminderList::overdueLookbackDays; ++back) {
            const QString day = Clock::dayKeyDaysBack(back);
            if (platform.updatesOn(weekdayDaysBack(back)) &&
                !recorded.contains(platform.id + QLatin1Char('|') + day)) {
                out.push_back({ReminderKind::Overdue, platform.displayName(), day, true, platform.id});
                break;
            }
        }
    }
}

void appendDeadlines(const Database &db, std::vector<Reminder> &out)
{
    // Passed deadlines drop out, a null deadline fails the comparison, and equal dates fall back
    // to key order.
    const QList<QVariantList> rows = db.select(
        QStringLiteral("SELECT key, deadline FROM projects WHERE deadline >= ? ORDER BY deadline, key"),
        {Clock::todayKey()});
    for (const QVariantList &row : rows) {
        // The project's key serves as its book's id. A missing book still gives a reminder, with
        // an empty label.
        const std::optional<Record> book = db.get(Tables::books, row.value(0).toString());
        Reminder reminder{
            ReminderKind::Deadline, {}, row.value(1).toString(), book.has_value(), row.value(0).toString()};
        if (book)
            reminder.label = textField(*book, "title");
        out.push_back(reminder);
    }
}

} // namespace

std::vector<DuePlatform> ReminderList::dueToday(const Database &db)
{
    return PlatformSchedule::dueOn(PlatformSchedule::fromRecords(db.all(Tables::platforms)),
                                   Clock::localWeekday());
}

std::vector<Reminder> ReminderList::build(const Database &db)
{
    const std::vector<ScheduledPlatform> platforms = PlatformSchedule::fromRecords(db.all(Tables::platforms));
    std::vector<Reminder> reminders;
    for (const DuePlatform &platform : PlatformSchedule::dueOn(platforms, Clock::localWeekday()))
        reminders.push_back(
            {ReminderKind::DueToday, platform.displayName, Clock::todayKey(), true, platform.platformId});
    appendOverdue(db, platforms, reminders);
    appendDeadlines(db, reminders);
    return reminders;
}

} // namespace tessaly
