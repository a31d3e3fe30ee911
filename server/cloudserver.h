#pragma once

#include "clouddatabase.h"
#include "googlesignin.h"
#include "mailer.h"
#include "serverconfig.h"
#include "tokensigner.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace tessaly::cloud {

class BackupRows;
class HttpService;

// The HTTP face of the service: sign-in under /auth/v1, the backup table under /rest/v1. It keeps
// no state of its own; everything lives in PostgreSQL, so instances can run side by side.
class CloudServer
{
public:
    explicit CloudServer(ServerConfig config);
    ~CloudServer();
    CloudServer(const CloudServer &) = delete;
    CloudServer &operator=(const CloudServer &) = delete;

    // Empty when the database is prepared and the service's role can do no more than it needs.
    std::string readiness();
    // Serves until stop(). False when it cannot listen (the port is in use, say).
    bool run();
    void stop();

private:
    void routes();
    bool admit(const httplib::Request &request, httplib::Response &response);
    std::string client(const httplib::Request &request) const;
    bool withinLimits(httplib::Response &response,
                      std::initializer_list<std::pair<std::string, int>> buckets);
    static void streamRows(httplib::Response &response, std::shared_ptr<BackupRows> rows,
                           std::vector<std::string> first);
    bool hasApiKey(const httplib::Request &request, httplib::Response &response) const;
    std::optional<CloudUser> bearer(const httplib::Request &request, httplib::Response &response);
    void sendSession(httplib::Response &response, const CloudUser &user, const std::string &sessionId,
                     const std::string &refreshToken) const;
    void startSession(httplib::Response &response, const CloudUser &user);

    void otp(const httplib::Request &request, httplib::Response &response);
    void verify(const httplib::Request &request, httplib::Response &response);
    void token(const httplib::Request &request, httplib::Response &response);
    void logout(const httplib::Request &request, httplib::Response &response);
    void user(const httplib::Request &request, httplib::Response &response);
    void authorize(const httplib::Request &request, httplib::Response &response);
    void callback(const httplib::Request &request, httplib::Response &response);
    void selectBackups(const httplib::Request &request, httplib::Response &response);
    void insertBackup(const httplib::Request &request, httplib::Response &response);

    ServerConfig m_config;
    TokenSigner m_signer;
    CloudDatabase m_database;
    Mailer m_mailer;
    GoogleSignIn m_google;
    std::unique_ptr<HttpService> m_http;
};

} // namespace tessaly::cloud
