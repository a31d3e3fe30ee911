#pragma once

#include <QString>

#include <optional>

namespace tessaly {

class Database;
class Preferences;

// The desk's own daily word goal: the stored goal when there is one (clamped), else the project's
// target, else 2000.
class DailyGoal final
{
public:
    static constexpr int fallback = 2000;

    static qint64 goal(const Preferences &preferences, const Database &db,
                       const std::optional<QString> &bookId);
    // An entry in the goal field stores its number (clamped); an entry that is no number clears
    // the goal.
    static void store(Preferences &preferences, const QString &entry);
    static int progressPercent(qint64 todayWords, qint64 goal);
    // "goal_celebrated_<today>" is set and true returned the first time today's words reach the goal.
    static bool celebrateOnce(Preferences &preferences, qint64 todayWords, qint64 goal);
};

} // namespace tessaly
