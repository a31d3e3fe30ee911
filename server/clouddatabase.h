#pragma once

#include "connectionpool.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessaly::cloud {

class BackupRows;

struct CloudUser
{
    std::string id;
    std::string email;
};

enum class CodeCheck { Valid, Invalid, Expired, Locked };

struct SessionRow
{
    std::string sessionId;
    CloudUser user;
};

struct FlowGrant
{
    CloudUser user;
    std::string codeChallenge;
};

// Everything the service keeps, in PostgreSQL, over a bounded pool of connections. Backups are read and
// written as the member role with the session's user set, so the table's row-level policies decide what a
// user may see and insert.
class CloudDatabase
{
public:
    // Sessions last sessionSeconds after sign-in and after each refresh.
    CloudDatabase(std::string url, std::size_t connections, int sessionSeconds);
    ~CloudDatabase();
    CloudDatabase(const CloudDatabase &) = delete;
    CloudDatabase &operator=(const CloudDatabase &) = delete;

    // Creates, as the administrator, the tables, the roles, the grants and the policies that are
    // missing, and takes from serviceRole whatever it needs not.
    static void prepare(const std::string &adminUrl, const std::string &serviceRole);
    // Empty when the service can run on this database as this role, else why not.
    std::string readiness();

    // Wrong tries on one code; then on one address across codes, until lockSeconds have passed.
    static constexpr int maxCodeTries = 5;
    static constexpr int maxFailedTries = 20;
    static constexpr int lockSeconds = 3600;

    // Counts a hit in a window shared by every instance; false once more than limit came in it.
    bool allow(const std::string &bucket, int limit, int windowSeconds);
    void forgetOldLimits();

    // Replaces any earlier code of the address. False when the address has no user and
    // createUser is false.
    bool storeSignInCode(const std::string &email, const std::string &codeHash, bool createUser);
    // Counts a wrong try; a valid code is used up.
    CodeCheck checkSignInCode(const std::string &email, const std::string &codeHash, CloudUser *user);

    CloudUser userForEmail(const std::string &email);
    std::string createSession(const std::string &userId, const std::string &refreshHash);
    // Swaps the refresh token of a live session for a new one.
    std::optional<SessionRow> rotateRefresh(const std::string &refreshHash, const std::string &newHash);
    std::optional<CloudUser> sessionUser(const std::string &sessionId);
    void endSession(const std::string &sessionId);

    std::string createFlow(const std::string &redirectTo, const std::string &codeChallenge);
    // The flow's return address once its user is known; nullopt for an unknown or stale flow.
    std::optional<std::string> grantFlow(const std::string &flowId, const std::string &userId,
                                         const std::string &authCodeHash);
    std::optional<FlowGrant> takeFlow(const std::string &authCodeHash);
    std::optional<std::string> flowRedirect(const std::string &flowId);

    // A statement of BackupQuery::sql run as userId with its filter values: rows without their
    // documents, small enough to answer whole.
    std::string selectBackups(const std::string &userId, const std::string &sql,
                              const std::vector<std::string> &values);
    // The rows of BackupQuery::rowSql read as userId with its filter values, batch at a time.
    std::unique_ptr<BackupRows> backupRows(const std::string &userId, const std::string &rowSql,
                                           const std::vector<std::string> &values, int batch);
    // Inserts the row given as a JSON object and returns the rows the query selects from it.
    std::string insertBackup(const std::string &userId, const std::string &rowJson,
                             const std::string &selectSql);

private:
    ConnectionPool m_pool;
    int m_sessionSeconds;
};

} // namespace tessaly::cloud
