#pragma once

#include "store/writingfigures.h"

#include <QString>

#include <optional>

namespace tessaly {

class Database;

// The footer's figures, by the desk's rule of a day's words (WritingFigures::DayRule::Desk).
struct DayFigures
{
    qint64 todayWords = 0;
    qint64 weekWords = 0;
    int streak = 0;

    static DayFigures compute(const Database &db, const std::optional<QString> &bookId);
    // The figures after a save of the current book, which changes today's words only: the other
    // days are taken from these figures. Nothing when they must be computed afresh (another day
    // has begun, or the save starts today's streak and the days before must be looked at).
    std::optional<DayFigures> afterSaveToday(const Database &db, qint64 bookWordsToday) const;
    // The streak fills the whole look-back, so it may reach further back than the desk looks.
    bool streakAtLimit() const;

private:
    QString m_today; // the day key the figures were computed for
};

} // namespace tessaly
