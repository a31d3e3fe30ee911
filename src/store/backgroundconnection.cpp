/*
 * Confines a Database to a single pool thread. post queues a job there, and connection opens the
 * file when a job first needs it, so m_db needs no lock.
 */
#include "store/backgroundconnection.h"

#include "store/database.h"

namespace tessaly {

BackgroundConnection::BackgroundConnection(QString path, Access access)
    : m_path(std::move(path))
    , m_access(access)
{
    // One thread that never expires: the connection belongs to it.
    m_thread.setMaxThreadCount(1);
    m_thread.setExpiryTimeout(-1);
}

BackgroundConnection::~BackgroundConnection()
{
    // Queued like a job, so it runs after those posted earlier and closes the connection on the
    // thread that opened it.
    m_thread.start([this] { m_db.reset(); });
    m_thread.waitForDone();
}

void BackgroundConnection::post(std::function<void(Database *, const QString &)> job)
{
    m_thread.start([this, job = std::move(job)] {
        QString detail;
        Database *db = connection(&detail);
        job(db, detail);
    });
}

Database *BackgroundConnection::connection(QString *detail)
{
    if (m_db)
        return m_db.get();
    auto db = std::make_unique<Database>();
    const Database::OpenResult opened =
        m_access == Access::Write ? db->open(m_path) : db->openForReading(m_path);
    if (!opened.ok()) {
        *detail = opened.detail;
        // m_db is still empty, so the next job tries to open the file again.
        return nullptr;
    }
    m_db = std::move(db);
    return m_db.get();
}

} // namespace tessaly
