#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace tessaly::test {

// A real HTTP server on 127.0.0.1 that answers every POST with one configured reply and records
// what it was sent.
class LoopbackServer final
{
public:
    struct Received
    {
        std::string path;
        std::map<std::string, std::string> headers;
        std::string body;
    };

    LoopbackServer();
    ~LoopbackServer();

    QString baseUrl() const;
    void reply(int status, const std::string &body, const std::string &contentType = "application/json");
    // Holds every request until the server stops.
    void hang();
    std::vector<Received> received() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_hang = false;
    bool m_stopping = false;
    int m_status = 200;
    std::string m_body;
    std::string m_contentType = "application/json";
    std::vector<Received> m_received;
};

// A loopback port where nothing listens.
int closedPort();

} // namespace tessaly::test
