#include "storybible/chapterscan.h"

#include "store/backgroundconnection.h"
#include "store/database.h"
#include "storybible/chapterappearances.h"

#include <QFutureWatcher>

namespace tessaly {

ChapterScan::ChapterScan(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{}

ChapterScan::~ChapterScan()
{
    // Scans not started yet are skipped; the connection then waits for the one in progress.
    ++*m_generation;
}

ChapterScan::Result ChapterScan::run(const Database &db, const QString &bookId, const QStringList &names)
{
    Result result;
    std::vector<ChapterSearchText> texts;
    for (const Record &chapter : db.chaptersOfBook(bookId)) {
        const QString id = textField(chapter, "id");
        result.chapters.push_back({id, textField(chapter, "title"), textField(chapter, "summary"),
                                   integerField(chapter, "wordCount")});
        // Without names there is nothing to search for, so the chapter texts are not built; the
        // chapters are still listed.
        if (!names.isEmpty())
            texts.push_back({id, appearanceText(chapter)});
    }
    result.appearances = detectAppearances(names, texts);
    return result;
}

void ChapterScan::scan(const QString &bookId, const QStringList &names)
{
    const quint64 generation = ++*m_generation;
    if (m_db.path().isEmpty()) {
        take(generation, run(m_db, bookId, names));
        return;
    }
    // The view's connection lives on the interface thread; the scan reads on one of its own.
    if (!m_connection || m_connection->path() != m_db.path())
        m_connection =
            std::make_unique<BackgroundConnection>(m_db.path(), BackgroundConnection::Access::Read);
    ++m_running;
    // The watcher goes with this object, so a scan that outlives it reports to no one.
    auto *watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcher<Result>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        --m_running;
        take(generation, watcher->result());
    });
    watcher->setFuture(
        m_connection->run<Result>([latest = m_generation, generation, bookId, names](Database &db) {
            return *latest == generation ? run(db, bookId, names) : Result{};
        }));
}

void ChapterScan::take(quint64 generation, Result result)
{
    if (generation != *m_generation)
        return; // a newer scan is on its way
    m_result = std::move(result);
    Q_EMIT finished();
}

} // namespace tessaly
