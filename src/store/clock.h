#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace tessaly {

// The one source of "now" and of the local calendar. Tests fix the moment and the zone.
class Clock final
{
public:
    static QDateTime nowUtc();
    static QTimeZone localZone();

    // ISO-8601 UTC with milliseconds, always 24 characters: YYYY-MM-DDTHH:mm:ss.sssZ.
    static QString nowIso();
    static QString isoOf(const QDateTime &moment);
    // The UTC calendar date of now, YYYY-MM-DD.
    static QString todayKey();
    static QString dayKeyOf(const QDateTime &moment);
    // Moves the local calendar date of now back n days (keeping the local time of day) and
    // returns the UTC day key of that moment.
    static QString dayKeyDaysBack(int days);
    // 0 = Sunday … 6 = Saturday, from the local calendar.
    static int localWeekday();
    static QDateTime toLocal(const QDateTime &moment);
    // The moment the local calendar day n days after today begins (n = 0: today's local midnight).
    static QDateTime localDayStart(int daysAfterToday = 0);

    static void setFixedNow(const QDateTime &moment);
    static void setLocalZone(const QTimeZone &zone);
    static void reset();
};

} // namespace tessaly
