/*
 * Turns stored platform records into typed platforms and answers which of them update on a
 * weekday. fromRecords() feeds dueOn(), which asks updatesOn() for each platform and takes its
 * trimmed name. No state is kept: withDay() and withoutDay() change their own copy of the days and
 * return it.
 */
#include "app/platformschedule.h"

#include <algorithm>

namespace tessaly {

ScheduledPlatform ScheduledPlatform::fromRecord(const Record &platform)
{
    ScheduledPlatform scheduled{textField(platform, "id"),
                                textField(platform, "bookId"),
                                textField(platform, "name"),
                                textField(platform, "customName"),
                                {}};
    const auto days = platform.find("recurringDays");
    // A missing or non-array value leaves the days empty, so the platform is never due. In an
    // array only numbers count: [1, "2", 4] gives 1 and 4.
    if (days != platform.end() && days->is_array()) {
        for (const Record &day : *days) {
            if (day.is_number())
                scheduled.recurringDays.push_back(day.get<int>());
        }
    }
    return scheduled;
}

QString ScheduledPlatform::displayName() const
{
    return customName.isEmpty() ? name : customName;
}

QString ScheduledPlatform::trimmedDisplayName() const
{
    const QString custom = customName.trimmed();
    // A custom name of only spaces trims to nothing and gives way to the name, whereas
    // displayName() would return the spaces.
    return custom.isEmpty() ? name : custom;
}

bool ScheduledPlatform::updatesOn(int weekday) const
{
    return std::find(recurringDays.cbegin(), recurringDays.cend(), weekday) != recurringDays.cend();
}

std::vector<int> PlatformSchedule::withDay(std::vector<int> days, int day)
{
    if (std::find(days.cbegin(), days.cend(), day) == days.cend())
        days.push_back(day);
    // Sorted even when the day was already there: 5, 1 with 1 added comes back as 1, 5.
    std::sort(days.begin(), days.end());
    return days;
}

std::vector<int> PlatformSchedule::withoutDay(std::vector<int> days, int day)
{
    days.erase(std::remove(days.begin(), days.end(), day), days.end());
    return days;
}

std::vector<DuePlatform> PlatformSchedule::dueOn(const std::vector<ScheduledPlatform> &platforms, int weekday)
{
    std::vector<DuePlatform> due;
    for (const ScheduledPlatform &platform : platforms) {
        if (platform.updatesOn(weekday))
            due.push_back({platform.id, platform.trimmedDisplayName()});
    }
    return due;
}

std::vector<ScheduledPlatform> PlatformSchedule::fromRecords(const std::vector<Record> &platforms)
{
    std::vector<ScheduledPlatform> scheduled;
    scheduled.reserve(platforms.size());
    for (const Record &platform : platforms)
        scheduled.push_back(ScheduledPlatform::fromRecord(platform));
    return scheduled;
}

} // namespace tessaly
