/*
 * Drives the running service over plain HTTP, half-finished socket requests and direct SQL to
 * check its limits on guesses, body sizes, slow connections, database rights, sessions and file
 * permissions. One harness serves the whole suite; if it cannot start, its message is kept and the
 * tests skip with it. The tests share its database and outbox, so they sign in with different
 * email addresses to keep their limits and sessions apart. The helpers ask for a code, read it
 * from the outbox and verify it.
 */
#include "cloudharness.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tessaly {
namespace {

using nlohmann::json;

// A connection that says only what the test makes it say.
class RawConnection
{
public:
    // From source, another loopback address of this computer, when given.
    explicit RawConnection(int port, const char *source = nullptr)
        : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        if (source) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            ::inet_pton(AF_INET, source, &local.sin_addr);
            ::bind(m_socket, reinterpret_cast<sockaddr *>(&local), sizeof(local));
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
        // After 30 seconds without data recv gives up and receive returns an empty string, so a
        // silent service fails a check instead of hanging the test.
        const timeval wait{30, 0};
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    }
    ~RawConnection() { ::close(m_socket); }
    // The destructor closes the descriptor; a copy would close it a second time, perhaps after the
    // number was given to another connection.
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    bool connected() const { return m_connected; }
    bool send(std::string_view text) const
    {
        // Writing to a connection the service has closed would raise SIGPIPE and end the test
        // program; with MSG_NOSIGNAL it fails here instead. A partly sent text counts as a failure
        // too.
        return ::send(m_socket, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    std::string receive() const
    {
        // One read is enough for the status line the tests look at. Empty means closed, failed or
        // timed out.
        char buffer[4096];
        const ssize_t count = ::recv(m_socket, buffer, sizeof(buffer), 0);
        return count > 0 ? std::string(buffer, static_cast<size_t>(count)) : std::string();
    }

private:
    int m_socket;
    bool m_connected = false;
};

// Reads the highest resident size so far from the kernel's status file. The label is 6 characters
// long and stol skips the blanks after it and stops at the unit, so "VmHWM:   51200 kB" gives
// 51200. Without such a line the result is -1.
long peakMemoryKb(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    return -1;
}

class CloudHardeningTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_harness = new test::CloudHarness;
        s_failure = s_harness->start();
    }

    static void TearDownTestSuite()
    {
        // The harness destructor stops the service and then the cluster, so nothing is left
        // running after the suite.
        delete s_harness;
        s_harness = nullptr;
    }

    void SetUp() override
    {
        if (!s_failure.isEmpty())
            GTEST_SKIP() << s_failure.toStdString();
    }

    static httplib::Result post(int port, const std::string &path, const json &body)
    {
        httplib::Client http("127.0.0.1", port);
        return http.Post(path, {{"apikey", test::CloudHarness::publishableKey().toStdString()}}, body.dump(),
                         "application/json");
    }

    // Gives 0 when no reply came, which is no HTTP status, so a comparison with an expected status
    // fails visibly.
    static int askForCode(int port, const std::string &email)
    {
        const auto reply = post(port, "/auth/v1/otp", {{"email", email}});
        return reply ? reply->status : 0;
    }

    static int verify(int port, const std::string &email, const std::string &code)
    {
        const auto reply =
            post(port, "/auth/v1/verify", {{"email", email}, {"token", code}, {"type", "email"}});
        return reply ? reply->status : 0;
    }

    static std::string latestCode(const std::string &email)
    {
        return s_harness->latestCode(QString::fromStdString(email)).toStdString();
    }

    // Null when the code is refused. Calling contains on null gives false, so callers can check
    // for a token without a separate test.
    static json signIn(const std::string &email)
    {
        const int port = s_harness->servicePort();
        EXPECT_EQ(askForCode(port, email), 200);
        const auto reply = post(port, "/auth/v1/verify",
                                {{"email", email}, {"token", latestCode(email)}, {"type", "email"}});
        return reply && reply->status == 200 ? json::parse(reply->body) : json();
    }

    static inline test::CloudHarness *s_harness = nullptr;
    static inline QString s_failure;
};

// Wrong guesses are counted per address, across codes and processes: 4 codes with 5 guesses each
// make 20, spread over two instances on one database. A count kept in one process's memory would
// see only about half of them.
TEST_F(CloudHardeningTest, TheTwentyFirstGuessIsRefusedHoweverManyCodesAndInstances)
{
    const int first = s_harness->servicePort();
    const int secondPort = test::CloudHarness::freeServicePort();
    const auto second = s_harness->launchService(secondPort);
    ASSERT_TRUE(second);
    const std::string email = "guessed@example.com";
    int guesses = 0;
    for (int code = 0; code < 4; ++code) {
        ASSERT_EQ(askForCode(code % 2 ? first : secondPort, email), 200);
        // The code is random, so the wrong one is chosen to differ from it: 000000 unless that is
        // the real code, then 111111.
        const std::string wrong = latestCode(email) == "000000" ? "111111" : "000000";
        // Five tries use up one code, so the outer loop asks for a fresh one. The running total,
        // not i, picks the instance, which keeps them alternating from one code to the next.
        for (int i = 0; i < 5; ++i, ++guesses)
            EXPECT_EQ(verify(guesses % 2 ? first : secondPort, email, wrong), 403);
    }
    ASSERT_EQ(guesses, 20);
    ASSERT_EQ(askForCode(first, email), 200);
    // The fifth code was asked for at one instance and is tried at the other. It is correct and
    // unused, so the refusal must come from the 20 guesses before it.
    EXPECT_EQ(verify(secondPort, email, latestCode(email)), 403) << "the right code, as the 21st guess";

    // The address's mail is limited as well: the sixth code in a while is not sent.
    EXPECT_EQ(askForCode(secondPort, email), 429);
}

// The service has to answer from the headers alone: the reply is read before a single body byte is
// sent, and afterwards the peak memory shows whether the body was kept.
TEST_F(CloudHardeningTest, BodiesAreRefusedBeforeTheyAreRead)
{
    const qint64 pid = s_harness->servicePid();
    ASSERT_GT(pid, 0);
    // Resets the peak resident size the kernel reports for the service.
    std::ofstream("/proc/" + std::to_string(pid) + "/clear_refs") << "5";
    // Read after the reset, so that a higher peak left by an earlier test cannot hide the growth.
    const long before = peakMemoryKb(pid);
    struct Case
    {
        std::string path;
        std::string headers;
        size_t length;
        const char *status;
    };
    const std::string key = "apikey: " + test::CloudHarness::publishableKey().toStdString() + "\r\n";
    // One block of 1 MiB is sent again and again, so the test never holds the announced size
    // itself.
    const std::string chunk(1024 * 1024, 'x');
    // 400 << 20 is 419,430,400 bytes: without a key, or with a forged token, that must give 401.
    // With the key alone, 600 << 20 is refused for its size with 413, and a request for a code
    // already at 1 << 20.
    for (const Case &c : {Case{"/rest/v1/workspace_backups", "", size_t(400) << 20, "401"},
                          Case{"/rest/v1/workspace_backups", key + "Authorization: Bearer forged.a.b\r\n",
                               size_t(400) << 20, "401"},
                          Case{"/rest/v1/workspace_backups", key, size_t(600) << 20, "413"},
                          Case{"/auth/v1/otp", key, size_t(1) << 20, "413"}}) {
        RawConnection connection(s_harness->servicePort());
        ASSERT_TRUE(connection.connected());
        ASSERT_TRUE(connection.send(
            "POST " + c.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + c.headers +
            "Content-Type: application/json\r\nContent-Length: " + std::to_string(c.length) + "\r\n\r\n"));
        EXPECT_TRUE(connection.receive().starts_with(std::string("HTTP/1.1 ") + c.status)) << c.path;
        // The body follows anyway, for as long as the service takes it.
        for (size_t sent = 0; sent < c.length && connection.send(chunk); sent += chunk.size()) {
        }
    }
    // The limit is 64 MiB, far below the 400 MiB of the first body, so keeping even one of the
    // large bodies in memory would exceed it.
    EXPECT_LT(peakMemoryKb(pid) - before, 64 * 1024) << "kB more at the peak";
    EXPECT_EQ(httplib::Client("127.0.0.1", s_harness->servicePort()).Get("/health")->status, 200);
}

TEST_F(CloudHardeningTest, AnswersOthersWhileFiftyConnectionsOfOneClientTrickleTheirRequests)
{
    // The vector holds the connections open until the test ends; pointers are needed because a
    // RawConnection can be neither copied nor moved.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 50; ++i) {
        slow.push_back(std::make_unique<RawConnection>(s_harness->servicePort(), "127.0.0.2"));
        ASSERT_TRUE(slow.back()->connected());
        // Cut off within the Host header, the request stays incomplete and the service has to keep
        // waiting for the rest.
        slow.back()->send("GET /health HTTP/1.1\r\nHo");
    }
    httplib::Client health("127.0.0.1", s_harness->servicePort());
    // With two seconds to connect and two to read, a check stuck behind the slow connections fails
    // instead of waiting them out.
    health.set_connection_timeout(2);
    health.set_read_timeout(2);
    for (int i = 0; i < 10; ++i) {
        const auto reply = health.Get("/health");
        ASSERT_TRUE(reply) << "health check " << i << " unanswered";
        EXPECT_EQ(reply->status, 200);
    }
}

TEST_F(CloudHardeningTest, TheServiceRoleCannotGiveItselfMore)
{
    // This URL logs in as the service's own role, so the statements run with exactly the rights
    // the service has.
    pqxx::connection service(s_harness->databaseUrl().toStdString());
    for (const char *statement :
         {"GRANT pg_execute_server_program TO tessaly_cloud", "ALTER ROLE tessaly_cloud SUPERUSER",
          "CREATE ROLE intruder", "COPY (SELECT 1) TO PROGRAM 'true'",
          "ALTER TABLE workspace_backups DISABLE ROW LEVEL SECURITY",
          "DROP POLICY owner_reads ON workspace_backups", "CREATE TABLE public.extra (x int)",
          "GRANT tessaly_cloud_member TO PUBLIC"}) {
        // Each statement gets its own transaction. After an error PostgreSQL refuses everything
        // else in the same one, so later statements would fail for the wrong reason. Nothing is
        // committed, so even one that got through would be rolled back.
        pqxx::work work(service);
        EXPECT_THROW(work.exec(statement), pqxx::sql_error) << statement;
    }

    // Connected as the administrator, the service refuses to run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The other settings are filled in as well, so the administrator's URL is what the service
    // should stop at.
    environment.insert(QStringLiteral("TESSALY_CLOUD_DATABASE_URL"), s_harness->adminDatabaseUrl());
    environment.insert(QStringLiteral("TESSALY_CLOUD_PUBLISHABLE_KEY"), QStringLiteral("key"));
    environment.insert(QStringLiteral("TESSALY_CLOUD_TOKEN_SECRET"), QString(40, QLatin1Char('s')));
    environment.insert(QStringLiteral("TESSALY_CLOUD_OUTBOX"), s_harness->outboxPath());
    environment.insert(QStringLiteral("TESSALY_CLOUD_LISTEN"),
                       QStringLiteral("127.0.0.1:%1").arg(test::CloudHarness::freeServicePort()));
    QProcess administrator;
    administrator.setProcessEnvironment(environment);
    administrator.start(test::CloudHarness::servicePath(), {});
    ASSERT_TRUE(administrator.waitForFinished(30000));
    EXPECT_EQ(administrator.exitCode(), 1);
    // Exit code 1 alone could have another cause; the named option shows that the refusal is about
    // the role.
    EXPECT_TRUE(administrator.readAllStandardError().contains("--init-database"));
}

TEST_F(CloudHardeningTest, ASecondInstanceRefusesAPortInUse)
{
    // No waiting for health here: the first instance answers on this very port, and its reply
    // would be taken for the second one's.
    const auto second = s_harness->launchService(s_harness->servicePort(), false);
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitCode(), 1);
    EXPECT_EQ(httplib::Client("127.0.0.1", s_harness->servicePort()).Get("/health")->status, 200);
}

TEST_F(CloudHardeningTest, RefreshTokensExpireAndEndWithSigningOut)
{
    const int port = s_harness->servicePort();
    // Gives null for a refused token, which is what the checks below look for.
    const auto refresh = [port](const std::string &token) {
        const auto reply = post(port, "/auth/v1/token?grant_type=refresh_token", {{"refresh_token", token}});
        return reply && reply->status == 200 ? json::parse(reply->body) : json();
    };
    const json expiring = signIn("expiring@example.com");
    ASSERT_TRUE(expiring.contains("refresh_token"));
    // The token from this renewal is the one tried after the expiry, so a refusal cannot be put
    // down to a token that was already used.
    const json renewed = refresh(expiring["refresh_token"]);
    ASSERT_TRUE(renewed.contains("refresh_token"));
    // Moves the end of this user's sessions one second into the past instead of waiting for it.
    ASSERT_TRUE(s_harness->execute(QStringLiteral(
        "UPDATE cloud_sessions SET expires_at = now() - interval '1 second' WHERE user_id = (SELECT id FROM "
        "cloud_users WHERE email = 'expiring@example.com')")));
    EXPECT_TRUE(refresh(renewed["refresh_token"]).is_null()) << "an expired session is not renewed";

    const json leaving = signIn("leaving@example.com");
    httplib::Client http("127.0.0.1", port);
    const auto out = http.Post("/auth/v1/logout",
                               {{"apikey", test::CloudHarness::publishableKey().toStdString()},
                                {"Authorization", "Bearer " + leaving["access_token"].get<std::string>()}},
                               "", "application/json");
    ASSERT_EQ(out->status, 204);
    // Signing out was asked for with the access token, yet the refresh token of the same session
    // must stop working too.
    EXPECT_TRUE(refresh(leaving["refresh_token"]).is_null());
}

TEST_F(CloudHardeningTest, SignInCodesAreReadableOnlyByTheService)
{
    // Puts at least one message in the outbox; with an empty folder the loop below would check
    // nothing.
    ASSERT_EQ(askForCode(s_harness->servicePort(), "private@example.com"), 200);
    namespace fs = std::filesystem;
    const fs::path outbox = s_harness->outboxPath().toStdString();
    // The folder must be exactly 0700 and the messages 0600. The loop also covers messages left by
    // earlier tests in the suite.
    EXPECT_EQ(fs::status(outbox).permissions(), fs::perms::owner_all);
    for (const auto &message : fs::directory_iterator(outbox))
        EXPECT_EQ(message.status().permissions(), fs::perms::owner_read | fs::perms::owner_write)
            << message.path();
}

} // namespace
} // namespace tessaly
