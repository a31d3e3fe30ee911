/*
 * Lends out PostgreSQL connections, opening one when none is idle and making borrowers wait at the
 * limit; a Lease returns its connection when destroyed.
 */
#include "connectionpool.h"

namespace tessaly::cloud {

ConnectionPool::ConnectionPool(std::string url, std::size_t size)
    : m_url(std::move(url))
    , m_size(size)
{}

ConnectionPool::Lease::Lease(ConnectionPool &pool, std::unique_ptr<pqxx::connection> connection)
    : m_pool(&pool)
    , m_connection(std::move(connection))
{}

ConnectionPool::Lease::Lease(Lease &&other) noexcept
    : m_pool(other.m_pool)
    , m_connection(std::move(other.m_connection))
{}

ConnectionPool::Lease::~Lease()
{
    if (m_connection)
        m_pool->giveBack(std::move(m_connection));
}

ConnectionPool::Lease ConnectionPool::borrow()
{
    std::unique_lock lock(m_mutex);
    m_returned.wait(lock, [this] { return !m_idle.empty() || m_open < m_size; });
    if (!m_idle.empty()) {
        auto connection = std::move(m_idle.back());
        m_idle.pop_back();
        return Lease(*this, std::move(connection));
    }
    // m_open counts idle, lent and opening connections. Taking the slot before unlocking keeps the
    // limit while the slow connect runs outside the lock; a failed connect gives the slot back and
    // wakes a waiter.
    ++m_open;
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<pqxx::connection>(m_url));
    } catch (...) {
        lock.lock();
        --m_open;
        m_returned.notify_one();
        throw;
    }
}

void ConnectionPool::giveBack(std::unique_ptr<pqxx::connection> connection)
{
    const bool usable = connection->is_open();
    // Closed before locking; its freed slot lets a waiter open a new one.
    if (!usable)
        connection.reset();
    const std::lock_guard lock(m_mutex);
    if (usable)
        m_idle.push_back(std::move(connection));
    else
        --m_open;
    m_returned.notify_one();
}

} // namespace tessaly::cloud
