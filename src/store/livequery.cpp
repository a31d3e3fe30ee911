/*
 * Turns the database's change signal into runs of the read callback through two flags: m_stale
 * says a run is owed, m_scheduled says a queued call is on its way. Every run clears the debt
 * first, so a refresh() made before the queued call arrives leaves it nothing to do.
 */
#include "store/livequery.h"

#include "store/database.h"

namespace tessaly {

LiveQuery::OwnWrite::OwnWrite(LiveQuery &query)
    : m_query(query)
{
    // A count rather than a flag, so that with nested guards writes stay ignored until the last
    // guard is gone.
    ++m_query.m_ownWrites;
}

LiveQuery::OwnWrite::~OwnWrite()
{
    --m_query.m_ownWrites;
}

LiveQuery::LiveQuery(Database &db, const QSet<QString> &tables, std::function<void()> read, QObject *parent)
    : QObject(parent)
    , m_tables(tables)
    , m_read(std::move(read))
{
    connect(&db, &Database::tablesChanged, this, &LiveQuery::onTablesChanged);
    run();
}

void LiveQuery::setAwake(bool awake)
{
    m_awake = awake;
    if (m_awake)
        runIfStale();
}

void LiveQuery::refresh()
{
    if (m_awake)
        run();
    else
        m_stale = true;
}

void LiveQuery::onTablesChanged(const QSet<QString> &written)
{
    if (m_ownWrites > 0 || !m_tables.intersects(written))
        return;
    m_stale = true;
    if (!m_awake || m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_scheduled = false;
            // Sleep may have begun since the call was queued; the stale mark then waits for
            // setAwake(true).
            if (m_awake)
                runIfStale();
        },
        Qt::QueuedConnection);
}

void LiveQuery::runIfStale()
{
    if (m_stale)
        run();
}

void LiveQuery::run()
{
    m_stale = false;
    ++m_runCount;
    m_read();
}

} // namespace tessaly
