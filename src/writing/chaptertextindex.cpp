#include "writing/chaptertextindex.h"

#include "store/backgroundconnection.h"
#include "store/database.h"
#include "writing/wordcount.h"

#include <QFutureWatcher>

namespace tessaly {

ChapterTextIndex::ChapterTextIndex(QObject *parent)
    : QObject(parent)
{}

ChapterTextIndex::~ChapterTextIndex()
{
    // Builds not started yet are skipped; the connection then waits for the one in progress.
    ++*m_generation;
}

ChapterTextIndex::Entry ChapterTextIndex::entryOf(const Record &chapter)
{
    const QString title = textField(chapter, "title");
    QString text =
        QStringList{title, textField(chapter, "summary"), chapterPlainText(textField(chapter, "content"))}
            .join(QLatin1Char(' '))
            .toLower();
    text.squeeze();
    return {textField(chapter, "id"), title, textField(chapter, "status"), std::move(text)};
}

std::vector<ChapterTextIndex::Entry> ChapterTextIndex::read(const Database &db, const QString &bookId)
{
    std::vector<Entry> entries;
    for (const Record &chapter : db.chaptersOfBook(bookId))
        entries.push_back(entryOf(chapter));
    return entries;
}

void ChapterTextIndex::build(const Database &db, const QString &bookId)
{
    ++*m_generation;
    m_building = false;
    m_bookId = bookId;
    m_saved.clear();
    m_entries = read(db, bookId);
    m_current = true;
}

void ChapterTextIndex::request(const Database &db, const QString &bookId, std::vector<Entry> titles)
{
    if (isCurrent(bookId) || (m_building && m_bookId == bookId))
        return;
    if (db.path().isEmpty()) {
        build(db, bookId);
        return;
    }
    if (m_bookId != bookId) {
        m_bookId = bookId;
        m_entries = std::move(titles);
        m_saved.clear();
    }
    const quint64 generation = ++*m_generation;
    const quint64 startedAfter = m_saves;
    m_building = true;
    // The watcher goes with this object, so a build that outlives it reports to no one.
    auto *watcher = new QFutureWatcher<std::vector<Entry>>(this);
    connect(watcher, &QFutureWatcher<std::vector<Entry>>::finished, this,
            [this, watcher, generation, startedAfter] {
                watcher->deleteLater();
                take(generation, startedAfter, watcher->result());
            });
    // The desk's connection lives on the interface thread; the build reads on one of its own.
    if (!m_connection || m_connection->path() != db.path())
        m_connection = std::make_unique<BackgroundConnection>(db.path(), BackgroundConnection::Access::Read);
    watcher->setFuture(m_connection->run<std::vector<Entry>>(
        [latest = m_generation, generation, bookId](Database &connection) {
            // A build overtaken before it started is skipped.
            return *latest == generation ? read(connection, bookId) : std::vector<Entry>();
        }));
}

void ChapterTextIndex::take(quint64 generation, quint64 startedAfter, std::vector<Entry> entries)
{
    if (generation != *m_generation)
        return; // a newer build, or another book, is on its way
    m_building = false;
    m_entries = std::move(entries);
    // Saves stored before the build began are in what it read.
    m_saved.removeIf([startedAfter](const auto &saved) { return saved.value().sequence <= startedAfter; });
    m_current = true;
    Q_EMIT built();
}

void ChapterTextIndex::update(const Record &chapter)
{
    m_saved.insert(textField(chapter, "id"), {chapter, ++m_saves});
}

const std::vector<ChapterTextIndex::Entry> &ChapterTextIndex::entries() const
{
    if (m_saved.isEmpty())
        return m_entries;
    for (Entry &entry : m_entries) {
        const auto saved = m_saved.constFind(entry.id);
        if (saved != m_saved.constEnd())
            entry = entryOf(saved->chapter);
    }
    // Saves made while a build runs are laid over its result too.
    if (!m_building)
        m_saved.clear();
    return m_entries;
}

} // namespace tessaly
