#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

struct DayWords
{
    QString day; // day key
    qint64 words = 0;
    bool operator==(const DayWords &) const = default;
};

// One project with a deadline, with its own book's title and words.
struct DeadlineEntry
{
    QString bookId;
    QString title; // empty when the book has none (or is gone)
    QString deadline;
    qint64 words = 0;
    std::optional<qint64> target;
    int ratio = 0;
};

// What the progress view shows for a book on a day; the view and tessaly-cli compute it alike.
// A day's words are the day's writing logs (summed over books) when there is one, even 0, else
// the book's chapter words changed that day. The heatmap and the totals count logs only.
struct ProgressFigures
{
    QString today;
    qint64 todayWords = 0; // the book's chapters changed today
    qint64 sessionsToday = 0;
    std::vector<DayWords> days; // the 365 days up to today, oldest first
    int currentStreak = 0;
    int longestStreak = 0;
    std::vector<DayWords> heatmap; // the first of the month eleven months back through today
    qint64 totalWords = 0;
    qint64 averagePerWritingDay = 0;
    DayWords bestDay;
    std::vector<DeadlineEntry> deadlines; // by deadline, then book

    static ProgressFigures compute(const Database &db, const std::optional<QString> &bookId,
                                   const QString &today);
    // The last n entries of days.
    std::vector<DayWords> lastDays(int n) const;
    // The last n entries of the heatmap window.
    std::vector<DayWords> heatmapCells(int n) const;
    // The running total over the last n days.
    std::vector<DayWords> cumulative(int n) const;
    // The chapter words of a book per day of change, from firstDay on.
    static std::vector<DayWords> chapterWordsByDay(const Database &db, const QString &bookId,
                                                   const QString &firstDay);
};

} // namespace tessaly
