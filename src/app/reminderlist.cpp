#include "app/reminderlist.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/record.h"
#include "store/tablenames.h"

#include <QSet>

namespace tessaly {

namespace {

QSet<int> recurringDays(const Record &platform)
{
    QSet<int> days;
    const auto it = platform.find("recurringDays");
    if (it == platform.end() || !it->is_array())
        return days;
    for (const Record &day : *it) {
        if (day.is_number())
            days.insert(day.get<int>());
    }
    return days;
}

// The due-today list trims the custom name first; other lists show it as stored.
QString displayName(const Record &platform, bool trimCustom)
{
    const QString stored = textField(platform, "customName");
    const QString custom = trimCustom ? stored.trimmed() : stored;
    return custom.isEmpty() ? textField(platform, "name") : custom;
}

// Local weekday of the moment n days back, matching the day key of Clock::dayKeyDaysBack(n).
int weekdayDaysBack(int days)
{
    return Clock::toLocal(Clock::nowUtc()).date().addDays(-days).dayOfWeek() % 7;
}

// "platformId|date" of every statistics entry dated within the look-back window.
QSet<QString> recordedDays(const Database &db)
{
    QSet<QString> recorded;
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT platformId, date FROM platformStats WHERE date >= ? AND date < ?"),
                  {Clock::dayKeyDaysBack(ReminderList::overdueLookbackDays), Clock::todayKey()});
    for (const QVariantList &row : rows)
        recorded.insert(row.value(0).toString() + QLatin1Char('|') + row.value(1).toString());
    return recorded;
}

void appendOverdue(const Database &db, const std::vector<Record> &platforms, std::vector<Reminder> &out)
{
    const QSet<QString> recorded = recordedDays(db);
    for (const Record &platform : platforms) {
        const QSet<int> days = recurringDays(platform);
        const QString id = textField(platform, "id");
        for (int back = 1; back <= ReminderList::overdueLookbackDays; ++back) {
            const QString day = Clock::dayKeyDaysBack(back);
            if (days.contains(weekdayDaysBack(back)) && !recorded.contains(id + QLatin1Char('|') + day)) {
                out.push_back({ReminderKind::Overdue, displayName(platform, false), day});
                break;
            }
        }
    }
}

void appendDeadlines(const Database &db, std::vector<Reminder> &out)
{
    const QList<QVariantList> rows = db.select(
        QStringLiteral("SELECT key, deadline FROM projects WHERE deadline >= ? ORDER BY deadline, key"),
        {Clock::todayKey()});
    for (const QVariantList &row : rows) {
        const std::optional<Record> book = db.get(Tables::books, row.value(0).toString());
        Reminder reminder{ReminderKind::Deadline, {}, row.value(1).toString(), book.has_value()};
        if (book)
            reminder.label = textField(*book, "title");
        out.push_back(reminder);
    }
}

} // namespace

std::vector<DuePlatform> ReminderList::dueToday(const Database &db)
{
    std::vector<DuePlatform> due;
    const int today = Clock::localWeekday();
    for (const Record &platform : db.all(Tables::platforms)) {
        if (recurringDays(platform).contains(today))
            due.push_back({textField(platform, "id"), displayName(platform, true)});
    }
    return due;
}

std::vector<Reminder> ReminderList::build(const Database &db)
{
    std::vector<Reminder> reminders;
    for (const DuePlatform &platform : dueToday(db))
        reminders.push_back({ReminderKind::DueToday, platform.displayName, Clock::todayKey()});
    appendOverdue(db, db.all(Tables::platforms), reminders);
    appendDeadlines(db, reminders);
    return reminders;
}

} // namespace tessaly
