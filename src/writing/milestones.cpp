/*
 * Picks the next milestone by comparing a book's total with the thresholds and a flag kept in the
 * preferences for each book and threshold.
 */
#include "writing/milestones.h"

#include "store/preferences.h"

namespace tessaly {

std::optional<qint64> Milestones::next(const Preferences &preferences, const QString &bookId,
                                       qint64 totalWords)
{
    // The thresholds ascend, so 60000 words with no flags set give 10000 first, and 50000 only
    // after markShown has recorded that one.
    for (const qint64 threshold : thresholds) {
        if (totalWords >= threshold && !preferences.read(PreferenceKeys::milestoneShown(bookId, threshold)))
            return threshold;
    }
    return std::nullopt;
}

void Milestones::markShown(Preferences &preferences, const QString &bookId, qint64 threshold)
{
    preferences.write(PreferenceKeys::milestoneShown(bookId, threshold), true);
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
