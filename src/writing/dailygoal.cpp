#include "writing/dailygoal.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/preferences.h"
#include "store/tablenames.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

qint64 clamped(double value)
{
    return qint64(std::clamp(std::round(value), double(DailyGoal::minimum), double(DailyGoal::maximum)));
}

} // namespace

qint64 DailyGoal::goal(const Preferences &preferences, const Database &db,
                       const std::optional<QString> &bookId)
{
    if (const auto stored = preferences.readText(preferenceKey)) {
        if (const auto value = number(*stored))
            return clamped(*value);
    }
    if (bookId) {
        if (const auto project = db.get(Tables::projects, *bookId)) {
            const qint64 target = integerField(*project, "targetWordCount");
            if (target > 0)
                return target;
        }
    }
    return fallback;
}

QString DailyGoal::storedEntry(const QString &entry)
{
    if (const auto value = number(entry))
        return QString::number(clamped(*value));
    return entry;
}

int DailyGoal::progressPercent(qint64 todayWords, qint64 goal)
{
    if (goal <= 0)
        return 0;
    return int(std::clamp(std::round(double(todayWords) / double(goal) * 100.0), 0.0, 100.0));
}

bool DailyGoal::celebrateOnce(Preferences &preferences, qint64 todayWords, qint64 goal)
{
    const QString key = QStringLiteral("goal_celebrated_") + Clock::todayKey();
    if (todayWords < goal || preferences.readText(key) == QStringLiteral("true"))
        return false;
    preferences.writeText(key, QStringLiteral("true"));
    return true;
}

} // namespace tessaly
