#pragma once

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace tessaly::test {

// Web pages on 127.0.0.1 for the page fetcher: each path answers one way (see the constructor).
class PageServer final
{
public:
    PageServer();
    ~PageServer();

    QString url(const char *path) const;
    int requests() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_stopping = false;
    int m_requests = 0;
};

} // namespace tessaly::test
