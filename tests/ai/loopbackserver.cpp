/*
 * Runs an HTTP server on a thread of its own for the lifetime of the object. The handler runs on
 * server threads while the test sets replies and reads the record from its own, so one mutex
 * guards all they share.
 */
#include "loopbackserver.h"

#include <httplib.h>

#include <QTcpServer>

namespace tessaly::test {

LoopbackServer::LoopbackServer()
    : m_server(std::make_unique<httplib::Server>())
{
    m_server->Post(".*", [this](const httplib::Request &request, httplib::Response &response) {
        std::unique_lock lock(m_mutex);
        Received received{request.path, {}, request.body};
        for (const auto &[name, value] : request.headers)
            received.headers[name] = value;
        // Recorded before a possible hang, so a test can see a request that is still held.
        m_received.push_back(std::move(received));
        if (m_hang)
            m_release.wait(lock, [this] { return m_stopping; });
        response.status = m_status;
        if (!m_body.empty())
            response.set_content(m_body, m_contentType);
    });
    // One request per connection, so that stopping never waits for an idle keep-alive connection.
    m_server->set_keep_alive_max_count(1);
    // Bound before the thread starts, so the port is known to baseUrl() from here on.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only reaches a server that is already running.
    while (!m_server->is_running())
        std::this_thread::yield();
}

LoopbackServer::~LoopbackServer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Held handlers must wake before the join, which would otherwise wait for them forever.
    m_release.notify_all();
    m_server->stop();
    m_thread.join();
}

QString LoopbackServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void LoopbackServer::reply(int status, const std::string &body, const std::string &contentType)
{
    std::lock_guard lock(m_mutex);
    m_status = status;
    m_body = body;
    m_contentType = contentType;
}

void LoopbackServer::hang()
{
    std::lock_guard lock(m_mutex);
    m_hang = true;
}

std::vector<LoopbackServer::Received> LoopbackServer::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

int closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace tessaly::test
