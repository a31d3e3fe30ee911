/*
 * Times versions per chapter; isDue() records nothing, so an interval starts only when kept() is
 * called.
 */
#include "writing/versionschedule.h"

namespace tessaly {

bool VersionSchedule::isDue(const QString &chapterId, const QDateTime &now) const
{
    const auto last = m_lastKept.constFind(chapterId);
    // Exactly 600 seconds is already due.
    return last == m_lastKept.constEnd() || last->secsTo(now) >= intervalSeconds;
}

void VersionSchedule::kept(const QString &chapterId, const QDateTime &now)
{
    m_lastKept.insert(chapterId, now);
}

} // namespace tessaly
