#pragma once

#include <QString>

#include <optional>

namespace tessaly {

class Database;

// The footer's figures. A day's words are the larger of every book's logged words that day and
// the current book's chapter words changed that day.
struct DayFigures
{
    static constexpr int streakLookBackDays = 60;

    qint64 todayWords = 0;
    qint64 weekWords = 0;
    int streak = 0;

    static DayFigures compute(const Database &db, const std::optional<QString> &bookId);
};

} // namespace tessaly
