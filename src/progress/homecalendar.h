#pragma once

#include "app/platformschedule.h"
#include "app/updatecalendar.h"
#include "progress/platformstatssession.h"

#include <QDate>
#include <QHash>

#include <vector>

namespace tessaly {

class Database;

// Home's update calendar over every book: each day's scheduled platforms and statistics entries,
// and for a chosen day its words (every book's chapters changed that day), the platforms
// scheduled and the updates published.
class HomeCalendar final
{
public:
    static std::vector<ScheduledPlatform> platforms(const Database &db);
    static QHash<QString, CalendarDay> days(const Database &db,
                                            const std::vector<ScheduledPlatform> &platforms,
                                            const std::vector<CalendarCell> &cells);
    // A published entry whose platform is gone has no platform name.
    static PlatformDay dayOf(const Database &db, const std::vector<ScheduledPlatform> &platforms,
                             const QDate &date);
};

} // namespace tessaly
