/*
 * Runs chapter saves on a pool of one thread and returns each outcome through a future. save()
 * queues a job; run() opens the connection if there is none yet and hands over to
 * ChapterSaver::save. Since m_db is touched only by queued jobs, it needs no lock.
 */
#include "writing/backgroundsaver.h"

#include "store/database.h"

#include <QPromise>

namespace tessaly {

BackgroundSaver::BackgroundSaver(QString path)
    : m_path(std::move(path))
{
    // One thread that never expires: the connection belongs to it.
    m_thread.setMaxThreadCount(1);
    m_thread.setExpiryTimeout(-1);
}

BackgroundSaver::~BackgroundSaver()
{
    // Queued behind the saves already given, so those finish first and the connection closes on
    // the thread that opened it.
    m_thread.start([this] { m_db.reset(); });
    m_thread.waitForDone();
}

QFuture<ChapterSaver::Outcome> BackgroundSaver::save(const QString &chapterId, ChapterChanges changes,
                                                     const std::optional<ChapterSaver::DayWords> &lastSave)
{
    // QPromise can only be moved; sharing it keeps the lambda copyable.
    auto promise = std::make_shared<QPromise<ChapterSaver::Outcome>>();
    auto job = std::make_shared<ChapterChanges>(std::move(changes));
    QFuture<ChapterSaver::Outcome> future = promise->future();
    promise->start();
    m_thread.start([this, promise, job, chapterId, lastSave] {
        promise->addResult(run(chapterId, std::move(*job), lastSave));
        promise->finish();
    });
    return future;
}

ChapterSaver::Outcome BackgroundSaver::run(const QString &chapterId, ChapterChanges changes,
                                           const std::optional<ChapterSaver::DayWords> &lastSave)
{
    if (!m_db) {
        auto db = std::make_unique<Database>();
        const Database::OpenResult opened = db->open(m_path);
        // m_db stays empty here, so the next save tries to open again.
        if (!opened.ok()) {
            ChapterSaver::Outcome failed;
            failed.result = {StoreError::Failed, opened.detail};
            return failed;
        }
        m_db = std::move(db);
    }
    return ChapterSaver::save(*m_db, chapterId, std::move(changes), lastSave);
}

} // namespace tessaly
