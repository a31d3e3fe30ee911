#include "writing/versionpruning.h"

#include "store/clock.h"

#include <QSet>

#include <algorithm>

namespace tessaly {

namespace {

// The slot a version of its age shares with the other versions of its chapter; empty while it
// is young enough to keep on its own.
QString slotOf(const VersionPruning::Entry &entry, const QDateTime &now)
{
    if (entry.createdAt.secsTo(now) < qint64(VersionPruning::keepAllHours) * 3600)
        return {};
    const QDate day = Clock::toLocal(entry.createdAt).date();
    if (entry.createdAt.daysTo(now) <= VersionPruning::dailyDays)
        return entry.chapterId + QStringLiteral("/d") + day.toString(Qt::ISODate);
    int weekYear = 0;
    const int week = day.weekNumber(&weekYear);
    return entry.chapterId + QStringLiteral("/w%1-%2").arg(weekYear).arg(week);
}

} // namespace

QStringList VersionPruning::toRemove(std::vector<Entry> versions, const QDateTime &now, qint64 budgetWords,
                                     const QString &keptId)
{
    // Newest first, so the first version seen in a slot is the one it keeps.
    std::sort(versions.begin(), versions.end(), [](const Entry &a, const Entry &b) {
        return a.createdAt != b.createdAt ? a.createdAt > b.createdAt : a.id > b.id;
    });
    QStringList removed;
    QSet<QString> slots;
    std::vector<const Entry *> kept;
    qint64 words = 0;
    for (const Entry &entry : versions) {
        const QString slot = slotOf(entry, now);
        if (entry.id != keptId && !slot.isEmpty() && slots.contains(slot)) {
            removed.append(entry.id);
            continue;
        }
        slots.insert(slot);
        kept.push_back(&entry);
        words += entry.words;
    }
    for (auto oldest = kept.rbegin(); oldest != kept.rend() && words > budgetWords; ++oldest) {
        if ((*oldest)->id == keptId)
            continue;
        removed.append((*oldest)->id);
        words -= (*oldest)->words;
    }
    return removed;
}

} // namespace tessaly
