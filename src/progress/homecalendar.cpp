/*
 * Collects the data of the home calendar from the database, without state of its own. The caller
 * reads platforms() once and passes the result to days() for a range of cells and to dayOf() for a
 * single date. Passing no book to the shared helpers makes both cover every book.
 */
#include "progress/homecalendar.h"

#include "store/database.h"
#include "store/readquery.h"
#include "store/tablenames.h"
#include "store/writingfigures.h"

#include <algorithm>

namespace tessaly {

namespace {

QString displayNameOf(const std::vector<ScheduledPlatform> &platforms, const QString &platformId)
{
    const auto found =
        std::find_if(platforms.cbegin(), platforms.cend(),
                     [&](const ScheduledPlatform &platform) { return platform.id == platformId; });
    return found == platforms.cend() ? QString() : found->displayName();
}

// A chapter that is gone and one with a null title both give an empty string.
QString chapterTitleOf(const Database &db, const QString &chapterId)
{
    ReadQuery query(db, "SELECT coalesce(title, '') FROM chapters WHERE key = ?", {chapterId});
    return query.next() ? query.text(0) : QString();
}

} // namespace

std::vector<ScheduledPlatform> HomeCalendar::platforms(const Database &db)
{
    return PlatformSchedule::fromRecords(db.all(Tables::platforms));
}

QHash<QString, CalendarDay> HomeCalendar::days(const Database &db,
                                               const std::vector<ScheduledPlatform> &platforms,
                                               const std::vector<CalendarCell> &cells)
{
    // front() and back() below are undefined on an empty vector. They also serve as the bounds of
    // the range, so the cells must come in date order.
    if (cells.empty())
        return {};
    return UpdateCalendar::days(
        cells, platforms,
        UpdateCalendar::entriesByDay(db, std::nullopt, cells.front().date, cells.back().date));
}

PlatformDay HomeCalendar::dayOf(const Database &db, const std::vector<ScheduledPlatform> &platforms,
                                const QDate &date)
{
    PlatformDay day;
    day.dayKey = UpdateCalendar::dayKey(date);
    db.readTogether([&] {
        day.words = WritingFigures::wordsChangedOn(db, std::nullopt, day.dayKey);
        // Scheduled names follow from the weekday alone; whether anything was published that day
        // plays no part.
        for (const ScheduledPlatform &platform : platforms)
            if (platform.updatesOn(PlatformSchedule::weekdayOf(date)))
                day.scheduled.append(platform.displayName());
        // Each entry of the day gives one item, so a platform with two entries appears twice, in
        // key order. An entry without a chapterId stays in the list, because coalesce turns the
        // null into an empty text.
        ReadQuery entries(
            db,
            "SELECT platformId, coalesce(json_extract(doc, '$.chapterId'), '') FROM platformStats "
            "WHERE date = ? ORDER BY key",
            {day.dayKey});
        while (entries.next())
            day.completed.push_back(
                {displayNameOf(platforms, entries.text(0)), chapterTitleOf(db, entries.text(1))});
        return true;
    });
    return day;
}

} // namespace tessaly
