/*
 * Runs the search as a background job and brings its results back as queued calls to deliver(). A
 * shared generation number links the two sides: start() and cancel() raise it, the job compares it
 * to know when to stop, and deliver() compares it to discard batches queued by an earlier search.
 */
#include "writing/booksearchrun.h"

#include <QMetaObject>
#include <QPointer>

namespace tessaly {

BookSearchRun::BookSearchRun(QString databasePath, QObject *parent)
    : QObject(parent)
    , m_connection(std::move(databasePath), BackgroundConnection::Access::Read)
{}

BookSearchRun::~BookSearchRun()
{
    cancel();
}

void BookSearchRun::cancel()
{
    ++*m_generation;
    m_running = false;
    m_found.clear();
}

void BookSearchRun::start(const QString &bookId, const QString &query, const SearchOptions &options)
{
    cancel();
    m_running = true;
    const int generation = *m_generation;
    // The job holds its own share of the counter, so it can compare generations without reading
    // this object's members.
    auto current = m_generation;
    QPointer<BookSearchRun> self(this);
    m_connection.run<bool>([=](Database &db) {
        const TextMatcher matcher(query, options);
        std::vector<BookSearch::ChapterHits> batch;
        auto post = [&](bool last) {
            QMetaObject::invokeMethod(
                self,
                [self, generation, last, batch = std::move(batch)]() mutable {
                    if (self)
                        self->deliver(generation, std::move(batch), last);
                },
                Qt::QueuedConnection);
            batch = {};
        };
        bool first = true;
        BookSearch::run(db, bookId, matcher, [&](BookSearch::ChapterHits hits) {
            batch.push_back(std::move(hits));
            // With 130 matching chapters the batches hold 1, 64 and 64 chapters, and the closing
            // post carries the last 1.
            if (first || batch.size() >= batchSize) {
                first = false;
                post(false);
            }
            return *current == generation;
        });
        // Posted even when the batch is empty, because the last flag is what ends the running
        // state and emits finished().
        post(true);
        return true;
    });
}

void BookSearchRun::deliver(int generation, std::vector<BookSearch::ChapterHits> batch, bool last)
{
    if (generation != *m_generation)
        return;
    for (BookSearch::ChapterHits &hits : batch)
        m_found.push_back(std::move(hits));
    if (!m_found.empty())
        Q_EMIT found();
    if (last) {
        m_running = false;
        Q_EMIT finished();
    }
}

std::vector<BookSearch::ChapterHits> BookSearchRun::takeFound()
{
    return std::exchange(m_found, {});
}

} // namespace tessaly
