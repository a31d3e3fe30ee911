/*
 * Turns computed progress figures into one JSON object without reading the database. toJson()
 * copies the totals, takes the week from the last entries of days, and has deadlineJson() build an
 * object per deadline, in the order the figures hold them.
 */
#include "progress/progressreport.h"

#include "progress/progressfigures.h"
#include "progress/progressrules.h"

namespace tessaly {

namespace {

Record deadlineJson(const DeadlineEntry &entry, const QString &today)
{
    Record json = Record::object();
    json["bookId"] = toUtf8(entry.bookId);
    json["title"] = toUtf8(entry.title);
    json["deadline"] = toUtf8(entry.deadline);
    const std::optional<qint64> daysLeft = ProgressRules::daysBetween(today, entry.deadline);
    // Negative once the deadline has passed: -2 for 2024-05-08 seen from 2024-05-10. It is null
    // when either day cannot be parsed.
    json["daysLeft"] = daysLeft ? Record(*daysLeft) : Record(nullptr);
    json["words"] = entry.words;
    // A project without a target is written as 0, so readers cannot tell it from a stored 0.
    json["target"] = entry.target.value_or(0);
    return json;
}

} // namespace

Record ProgressReport::toJson(const ProgressFigures &figures, qint64 goal)
{
    Record json = Record::object();
    json["todayWords"] = figures.todayWords;
    json["goal"] = goal;
    json["currentStreak"] = figures.currentStreak;
    json["longestStreak"] = figures.longestStreak;
    json["totalWords"] = figures.totalWords;
    json["averagePerWritingDay"] = figures.averagePerWritingDay;
    json["bestDay"] = {{"date", toUtf8(figures.bestDay.day)}, {"words", figures.bestDay.words}};
    Record week = Record::array();
    // Plain numbers without dates, oldest first, so the last one is today.
    for (const DayWords &day : figures.lastDays(ProgressRules::weekDays))
        week.push_back(day.words);
    json["weekWords"] = std::move(week);
    Record deadlines = Record::array();
    for (const DeadlineEntry &entry : figures.deadlines)
        deadlines.push_back(deadlineJson(entry, figures.today));
    json["deadlines"] = std::move(deadlines);
    return json;
}

} // namespace tessaly
