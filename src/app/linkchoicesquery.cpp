/*
 * Keeps the current book's link choices in step with the database through a LiveQuery on chapters
 * and characters, and announces each new reading.
 */
#include "app/linkchoicesquery.h"

#include "app/currentbook.h"
#include "store/livequery.h"
#include "store/tablenames.h"

namespace tessaly {

LinkChoicesQuery::LinkChoicesQuery(Database &db, CurrentBook &currentBook, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_currentBook(currentBook)
{
    m_query = new LiveQuery(
        db, {Tables::chapters, Tables::characters}, [this] { read(); }, this);
    // Switching books need not touch either table, so the query is refreshed explicitly.
    connect(&currentBook, &CurrentBook::changed, m_query, &LiveQuery::refresh);
}

LinkChoicesQuery::~LinkChoicesQuery() = default;

void LinkChoicesQuery::read()
{
    const auto book = m_currentBook.id();
    // Without a current book both lists are empty.
    m_choices = book ? LinkChoices::ofBook(m_db, *book) : LinkChoices{};
    Q_EMIT changed(m_choices);
}

} // namespace tessaly
