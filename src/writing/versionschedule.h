#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

namespace tessaly {

// When the automatic save keeps a version of a chapter: at its first save in this run, then at
// most once every interval while it is edited. Lives in memory only, so each run starts afresh.
class VersionSchedule final
{
public:
    static constexpr qint64 intervalSeconds = 10 * 60;

    bool isDue(const QString &chapterId, const QDateTime &now) const;
    void kept(const QString &chapterId, const QDateTime &now);

private:
    QHash<QString, QDateTime> m_lastKept;
};

} // namespace tessaly
