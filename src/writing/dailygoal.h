#pragma once

#include <QString>

#include <optional>

namespace tessaly {

class Database;
class Preferences;

// The desk's own daily word goal: the stored "daily_word_goal" when it is a number (clamped),
// else the project's target, else 2000.
class DailyGoal final
{
public:
    static constexpr int minimum = 100;
    static constexpr int maximum = 10000;
    static constexpr int fallback = 2000;
    static inline const QString preferenceKey = QStringLiteral("daily_word_goal");

    static qint64 goal(const Preferences &preferences, const Database &db,
                       const std::optional<QString> &bookId);
    // What an entry in the goal field stores: the clamped number, or the entry itself when it is
    // no number (which then reads back as no goal).
    static QString storedEntry(const QString &entry);
    static int progressPercent(qint64 todayWords, qint64 goal);
    // "goal_celebrated_<today>" is set and true returned the first time today's words reach the goal.
    static bool celebrateOnce(Preferences &preferences, qint64 todayWords, qint64 goal);
};

} // namespace tessaly
