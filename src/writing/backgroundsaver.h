#pragma once

#include "writing/chaptersaver.h"

#include <QFuture>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <optional>

namespace tessaly {

class Database;

// A second connection to the workspace, on a thread of its own, for the automatic save: the
// durable commit waits for the disk there instead of holding up typing. Saves run one at a time
// in the order given. The connection is opened at the first save and closed on destruction,
// which waits for the save in progress.
class BackgroundSaver final
{
    Q_DISABLE_COPY_MOVE(BackgroundSaver)

public:
    explicit BackgroundSaver(QString path);
    ~BackgroundSaver();

    QFuture<ChapterSaver::Outcome> save(const QString &chapterId, ChapterChanges changes,
                                        const std::optional<ChapterSaver::DayWords> &lastSave);

private:
    ChapterSaver::Outcome run(const QString &chapterId, ChapterChanges changes,
                              const std::optional<ChapterSaver::DayWords> &lastSave);

    QString m_path;
    QThreadPool m_thread;
    std::unique_ptr<Database> m_db; // made, used and closed on m_thread only
};

} // namespace tessaly
