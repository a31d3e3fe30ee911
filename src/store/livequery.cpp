#include "store/livequery.h"

#include "store/database.h"

namespace tessaly {

LiveQuery::LiveQuery(Database &db, const QSet<QString> &tables, std::function<void()> read, QObject *parent)
    : QObject(parent)
    , m_tables(tables)
    , m_read(std::move(read))
{
    connect(&db, &Database::tablesChanged, this, &LiveQuery::onTablesChanged);
    refresh();
}

void LiveQuery::refresh()
{
    m_read();
}

void LiveQuery::onTablesChanged(const QSet<QString> &written)
{
    if (m_tables.intersects(written))
        refresh();
}

} // namespace tessaly
