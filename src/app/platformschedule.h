#pragma once

#include "store/record.h"

#include <QDate>
#include <QString>

#include <vector>

namespace tessaly {

// A platform scheduled to publish on a day, by id and display name.
struct DuePlatform
{
    QString platformId;
    QString displayName;

    bool operator==(const DuePlatform &) const = default;
};

// A platform as schedules and lists read it: ids, names and update weekdays (0 = Sunday … 6).
struct ScheduledPlatform
{
    QString id;
    QString bookId;
    QString name;
    QString customName;
    std::vector<int> recurringDays;

    static ScheduledPlatform fromRecord(const Record &platform);

    // customName when not empty, else name. The due list and the notification trim the custom
    // name first; the view's lists show it as stored.
    QString displayName() const;
    QString trimmedDisplayName() const;
    bool updatesOn(int weekday) const;
};

// The weekday rules of update days.
class PlatformSchedule final
{
public:
    // 0 = Sunday … 6 = Saturday.
    static int weekdayOf(const QDate &date) { return date.dayOfWeek() % 7; }
    // The days with the day added, ascending; unchanged when it is already there.
    static std::vector<int> withDay(std::vector<int> days, int day);
    static std::vector<int> withoutDay(std::vector<int> days, int day);
    // The platforms that update on a weekday, in the given order, with trimmed display names.
    static std::vector<DuePlatform> dueOn(const std::vector<ScheduledPlatform> &platforms, int weekday);
    static std::vector<ScheduledPlatform> fromRecords(const std::vector<Record> &platforms);
};

} // namespace tessaly
