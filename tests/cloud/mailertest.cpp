#include "mailer.h"
#include "serverconfig.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace tessaly::cloud {
namespace {

// An SMTP server on loopback that offers STARTTLS but cannot start it, and takes any message.
class RefusingTlsRelay
{
public:
    RefusingTlsRelay()
        : m_listener(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length);
        ::listen(m_listener, 1);
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~RefusingTlsRelay()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }

    int port() const { return m_port; }
    bool delivered() const { return m_delivered; }

private:
    void serve()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        const auto say = [client](const std::string &text) {
            ::send(client, text.data(), text.size(), MSG_NOSIGNAL);
        };
        say("220 relay\r\n");
        std::string received;
        bool inData = false;
        char buffer[4096];
        for (ssize_t count; (count = ::recv(client, buffer, sizeof(buffer), 0)) > 0;) {
            received.append(buffer, static_cast<size_t>(count));
            for (size_t end; (end = received.find("\r\n")) != std::string::npos;) {
                const std::string line = received.substr(0, end);
                received.erase(0, end + 2);
                if (inData) {
                    if (line == ".") {
                        inData = false;
                        m_delivered = true;
                        say("250 queued\r\n");
                    }
                } else if (line.starts_with("EHLO")) {
                    say("250-relay\r\n250 STARTTLS\r\n");
                } else if (line == "STARTTLS") {
                    say("454 TLS not available due to temporary reason\r\n");
                } else if (line == "DATA") {
                    inData = true;
                    say("354 go ahead\r\n");
                } else if (line == "QUIT") {
                    say("221 bye\r\n");
                    ::close(client);
                    return;
                } else {
                    say("250 ok\r\n");
                }
            }
        }
        ::close(client);
    }

    int m_listener;
    int m_port = 0;
    std::atomic<bool> m_delivered = false;
    std::thread m_thread;
};

TEST(MailerTest, SendsOverSmtpOnlyWithTlsUnlessTheRelayIsSetUpAsPlain)
{
    for (const bool plain : {false, true}) {
        RefusingTlsRelay relay;
        ServerConfig config;
        config.smtpUrl = "smtp://127.0.0.1:" + std::to_string(relay.port());
        config.smtpPlain = plain;
        EXPECT_EQ(Mailer(config).sendSignInCode("writer@example.com", "123456"), plain) << plain;
        EXPECT_EQ(relay.delivered(), plain) << "the code went out in clear text: " << plain;
    }
}

} // namespace
} // namespace tessaly::cloud
