#pragma once

#include "app/platformschedule.h"

#include <QString>

#include <vector>

namespace tessaly {

class Database;

enum class ReminderKind { DueToday, Overdue, Deadline };

// One line of the reminder panel. For an overdue day and a deadline, date is its day key; a
// deadline whose book no longer exists has no label. The id is the platform's, or for a deadline
// the book's.
struct Reminder
{
    ReminderKind kind = ReminderKind::DueToday;
    QString label;
    QString date;
    bool hasLabel = true;
    QString id;

    bool operator==(const Reminder &) const = default;
};

// Update-day reminders computed from platforms, their statistics, projects and books.
class ReminderList final
{
public:
    static constexpr int overdueLookbackDays = 7;

    // Every platform of every book whose recurring weekdays hold today's local weekday.
    static std::vector<DuePlatform> dueToday(const Database &db);
    // Due today, then per platform its most recent unrecorded scheduled day of the past week, then
    // the deadlines from today on, soonest first.
    static std::vector<Reminder> build(const Database &db);
};

} // namespace tessaly
