#pragma once

#include <pqxx/connection>

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tessaly::cloud {

// At most size connections to PostgreSQL, shared by every request thread, so that however many
// clients are connected the database sees a bounded number of sessions. Broken connections are
// dropped and reopened on demand.
class ConnectionPool
{
public:
    ConnectionPool(std::string url, std::size_t size);

    // A connection for as long as it is held; given back when destroyed.
    class Lease
    {
    public:
        Lease(ConnectionPool &pool, std::unique_ptr<pqxx::connection> connection);
        Lease(Lease &&other) noexcept;
        Lease &operator=(Lease &&) = delete;
        ~Lease();

        pqxx::connection &operator*() const { return *m_connection; }

    private:
        ConnectionPool *m_pool;
        std::unique_ptr<pqxx::connection> m_connection;
    };

    // Waits while every connection is lent out.
    Lease borrow();

private:
    void giveBack(std::unique_ptr<pqxx::connection> connection);

    std::string m_url;
    std::size_t m_size;
    std::mutex m_mutex;
    std::condition_variable m_returned;
    std::vector<std::unique_ptr<pqxx::connection>> m_idle;
    std::size_t m_open = 0;
};

} // namespace tessaly::cloud
