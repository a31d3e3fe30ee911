#pragma once

#include "store/writingfigures.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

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
// A day's words follow WritingFigures::DayRule::Progress. The heatmap and the totals count logs only.
struct ProgressFigures
{
    QString today;
    qint64 todayWords = 0;      // the book's chapters changed today
    qint64 sessionsToday = 0;   // focus periods finished today for the book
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
};

} // namespace tessaly
