#include "writing/backgroundsaver.h"

#include <memory>

namespace tessaly {

BackgroundSaver::BackgroundSaver(QString path)
    : m_connection(std::move(path), BackgroundConnection::Access::Write)
{}

QFuture<ChapterSaver::Outcome> BackgroundSaver::save(const QString &chapterId, ChapterChanges changes,
                                                     const std::optional<ChapterSaver::DayWords> &lastSave)
{
    // The changes may hold a long chapter: they move into the job instead of being copied.
    auto job = std::make_shared<ChapterChanges>(std::move(changes));
    return m_connection.run<ChapterSaver::Outcome>(
        [job, chapterId, lastSave](Database &db) {
            return ChapterSaver::save(db, chapterId, std::move(*job), lastSave);
        },
        [](const QString &detail) {
            ChapterSaver::Outcome failed;
            failed.result = {StoreError::Failed, detail};
            return failed;
        });
}

} // namespace tessaly
