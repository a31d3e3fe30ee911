/*
 * Takes the moment from nowUtc() and the zone from localZone(), which return a fixed value once
 * one is set and ask the system otherwise. The fixed values are static and shared by the whole
 * process, so they stay in force until reset(). Days are counted in the local calendar, while day
 * keys are written in UTC.
 */
#include "store/clock.h"

#include <optional>

namespace tessaly {

namespace {
std::optional<QDateTime> &fixedNow()
{
    static std::optional<QDateTime> moment;
    return moment;
}

std::optional<QTimeZone> &fixedZone()
{
    static std::optional<QTimeZone> zone;
    return zone;
}
} // namespace

QDateTime Clock::nowUtc()
{
    return fixedNow() ? *fixedNow() : QDateTime::currentDateTimeUtc();
}

QTimeZone Clock::localZone()
{
    return fixedZone() ? *fixedZone() : QTimeZone::systemTimeZone();
}

QString Clock::nowIso()
{
    return isoOf(nowUtc());
}

QString Clock::isoOf(const QDateTime &moment)
{
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QString Clock::todayKey()
{
    return dayKeyOf(nowUtc());
}

QString Clock::dayKeyOf(const QDateTime &moment)
{
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-dd"));
}

QString Clock::dayKeyDaysBack(int days)
{
    const QDateTime local = toLocal(nowUtc());
    // At UTC+8, 20:00 UTC on the 10th is 04:00 on the 11th; one day back is 04:00 on the 10th, so
    // the key names the 9th.
    const QDateTime moved(local.date().addDays(-days), local.time(), localZone());
    return dayKeyOf(moved);
}

int Clock::localWeekday()
{
    // Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0.
    return toLocal(nowUtc()).date().dayOfWeek() % 7;
}

QDateTime Clock::toLocal(const QDateTime &moment)
{
    return moment.toTimeZone(localZone());
}

QDateTime Clock::localDayStart(int daysAfterToday)
{
    const QDate day = toLocal(nowUtc()).date().addDays(daysAfterToday);
    return QDateTime(day, QTime(0, 0), localZone()).toUTC();
}

void Clock::setFixedNow(const QDateTime &moment)
{
    fixedNow() = moment.toUTC();
}

void Clock::setLocalZone(const QTimeZone &zone)
{
    fixedZone() = zone;
}

void Clock::reset()
{
    fixedNow().reset();
    fixedZone().reset();
}

} // namespace tessaly
