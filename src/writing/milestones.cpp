#include "writing/milestones.h"

#include "store/preferences.h"

namespace tessaly {

QString Milestones::flagKey(const QString &bookId, qint64 threshold)
{
    return QStringLiteral("milestone_shown_%1_%2").arg(bookId).arg(threshold);
}

std::optional<qint64> Milestones::next(const Preferences &preferences, const QString &bookId,
                                       qint64 totalWords)
{
    for (const qint64 threshold : thresholds) {
        if (totalWords >= threshold &&
            preferences.readText(flagKey(bookId, threshold)) != QStringLiteral("true"))
            return threshold;
    }
    return std::nullopt;
}

void Milestones::markShown(Preferences &preferences, const QString &bookId, qint64 threshold)
{
    preferences.writeText(flagKey(bookId, threshold), QStringLiteral("true"));
}

QString Milestones::messageKey(qint64 threshold)
{
    if (threshold >= 200000)
        return QStringLiteral("milestone.200k");
    if (threshold >= 100000)
        return QStringLiteral("milestone.100k");
    if (threshold >= 50000)
        return QStringLiteral("milestone.50k");
    return QStringLiteral("milestone.10k");
}

} // namespace tessaly
