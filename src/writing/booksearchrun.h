#pragma once

#include "store/backgroundconnection.h"
#include "writing/booksearch.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <vector>

namespace tessaly {

// The book-wide search run on a connection of its own in the background, so a long book never
// holds up the window: the chapters found arrive in batches, the first as soon as it is found.
// A new search or cancel() drops whatever the one before had still to deliver.
class BookSearchRun final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookSearchRun)

public:
    static constexpr size_t batchSize = 64;

    explicit BookSearchRun(QString databasePath, QObject *parent = nullptr);
    ~BookSearchRun() override;

    void start(const QString &bookId, const QString &query, const SearchOptions &options);
    void cancel();
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    // Chapters with matches, in chapter order; read them with takeFound().
    void found();
    void finished();

public:
    std::vector<BookSearch::ChapterHits> takeFound();

private:
    void deliver(int generation, std::vector<BookSearch::ChapterHits> batch, bool last);

    std::shared_ptr<std::atomic<int>> m_generation = std::make_shared<std::atomic<int>>(0);
    std::vector<BookSearch::ChapterHits> m_found;
    bool m_running = false;
    BackgroundConnection m_connection; // last: its jobs are waited for before the rest goes
};

} // namespace tessaly
