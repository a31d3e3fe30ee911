/*
 * Keeps three figures about the current book (chapters, characters and unresolved foreshadowing)
 * in step with the database: one live query over their tables and each change of book both lead to
 * refresh, which announces the figures when one of them differs.
 */
#include "app/bookcounts.h"

#include "app/currentbook.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/tablenames.h"
#include "store/writingfigures.h"

namespace tessaly {

BookCounts::BookCounts(Database &db, CurrentBook &current, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_current(current)
{
    auto *query = new LiveQuery(
        db, {Tables::chapters, Tables::characters, Tables::foreshadowing}, [this] { refresh(); }, this);
    // A switch of book need not write to these tables, so it has to trigger the query itself.
    connect(&current, &CurrentBook::changed, query, &LiveQuery::refresh);
}

qint64 BookCounts::countOf(const QString &sql) const
{
    // Without a current book the count is 0 and no SQL runs.
    const std::optional<QString> book = m_current.id();
    if (!book)
        return 0;
    const QList<QVariantList> rows = m_db.select(sql, {*book});
    return rows.isEmpty() ? 0 : rows.front().value(0).toLongLong();
}

void BookCounts::refresh()
{
    const std::optional<QString> book = m_current.id();
    const qint64 chapters = book ? WritingFigures::chapterCount(m_db, *book) : 0;
    const qint64 characters = countOf(QStringLiteral("SELECT count(*) FROM characters WHERE bookId = ?"));
    const qint64 unresolved = countOf(
        QStringLiteral("SELECT count(*) FROM foreshadowing WHERE bookId = ? AND status = 'unresolved'"));
    if (chapters == m_chapters && characters == m_characters && unresolved == m_unresolved)
        return;
    m_chapters = chapters;
    m_characters = characters;
    m_unresolved = unresolved;
    Q_EMIT changed();
}

} // namespace tessaly
