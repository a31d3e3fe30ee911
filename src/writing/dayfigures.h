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
    // The figures after a save of the current book, which changes today's words only: the other
    // days are taken from these figures. Nothing when they must be computed afresh (another day
    // has begun, or the save starts today's streak and the days before must be looked at).
    std::optional<DayFigures> afterSaveToday(const Database &db, qint64 bookWordsToday) const;

private:
    QString m_today; // the day key the figures were computed for
};

} // namespace tessaly
