/*
 * Keeps the daily word goal and measures a day's words against it. A typed entry either becomes
 * one stored whole number or removes the stored one, and reading falls through from that number to
 * the project's target and then the fallback. A mark per day in the preferences keeps the
 * celebration from repeating.
 */
#include "writing/dailygoal.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/preferences.h"
#include "store/tablenames.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

// Clamps while the value is still a double, so an entry such as 1e300 becomes the maximum instead
// of overflowing int. Infinity and NaN count as no number.
std::optional<int> clampedNumber(const QString &text)
{
    const RangePreference &range = PreferenceKeys::dailyWordGoal;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return int(std::clamp(std::round(value), double(range.minimum), double(range.maximum)));
}

} // namespace

qint64 DailyGoal::goal(const Preferences &preferences, const Database &db,
                       const std::optional<QString> &bookId)
{
    if (const std::optional<int> stored = preferences.read(PreferenceKeys::dailyWordGoal))
        return *stored;
    if (bookId) {
        if (const auto project = db.get(Tables::projects, *bookId)) {
            const qint64 target = integerField(*project, "targetWordCount");
            if (target > 0)
                return target;
        }
    }
    return fallback;
}

void DailyGoal::store(Preferences &preferences, const QString &entry)
{
    if (const std::optional<int> value = clampedNumber(entry))
        preferences.write(PreferenceKeys::dailyWordGoal, *value);
    else
        preferences.remove(PreferenceKeys::dailyWordGoal);
}

int DailyGoal::progressPercent(qint64 todayWords, qint64 goal)
{
    // 600 words of 2000 give 30; 2600 give 130, cut to 100.
    if (goal <= 0)
        return 0;
    return int(std::clamp(std::round(double(todayWords) / double(goal) * 100.0), 0.0, 100.0));
}

bool DailyGoal::celebrateOnce(Preferences &preferences, qint64 todayWords, qint64 goal)
{
    // The day is part of the key, so a new day starts unmarked.
    const MarkPreference celebrated = PreferenceKeys::goalCelebrated(Clock::todayKey());
    if (todayWords < goal || preferences.read(celebrated))
        return false;
    preferences.write(celebrated, true);
    return true;
}

} // namespace tessaly
