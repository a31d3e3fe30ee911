/*
 * Compares a book's word total with fixed thresholds and keeps a flag in the preferences for each
 * one shown. due only reads, so it returns a threshold again until markShown has stored its flag.
 */
#include "writing/milestones.h"

#include "store/preferences.h"

namespace tessaly {

QList<qint64> Milestones::due(const Preferences &preferences, const QString &bookId, qint64 totalWords)
{
    QList<qint64> reached;
    for (const qint64 threshold : thresholds) {
        if (totalWords >= threshold && !preferences.read(PreferenceKeys::milestoneShown(bookId, threshold)))
            reached.append(threshold);
    }
    return reached;
}

void Milestones::markShown(Preferences &preferences, const QString &bookId, const QList<qint64> &thresholds)
{
    for (const qint64 threshold : thresholds)
        preferences.write(PreferenceKeys::milestoneShown(bookId, threshold), true);
}

QString Milestones::messageKey(qint64 threshold)
{
    // Tested from the largest down, so 100000 gets 100k; values below 50000 fall through to 10k.
    if (threshold >= 200000)
        return QStringLiteral("milestone.200k");
    if (threshold >= 100000)
        return QStringLiteral("milestone.100k");
    if (threshold >= 50000)
        return QStringLiteral("milestone.50k");
    return QStringLiteral("milestone.10k");
}

} // namespace tessaly
