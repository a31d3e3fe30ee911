#pragma once

#include "store/backgroundconnection.h"
#include "writing/chaptersaver.h"

#include <QFuture>
#include <QString>

#include <optional>

namespace tessaly {

// The automatic save on a connection of its own in the background: the durable commit waits for
// the disk there instead of holding up typing. Saves run one at a time in the order given;
// destruction waits for them.
class BackgroundSaver final
{
    Q_DISABLE_COPY_MOVE(BackgroundSaver)

public:
    explicit BackgroundSaver(QString path);

    QFuture<ChapterSaver::Outcome> save(const QString &chapterId, ChapterChanges changes,
                                        const std::optional<ChapterSaver::DayWords> &lastSave);

private:
    BackgroundConnection m_connection;
};

} // namespace tessaly
