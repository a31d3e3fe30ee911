#pragma once

#include <pqxx/connection>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessaly::cloud {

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

// Everything the service keeps, in PostgreSQL. Each thread of the service holds its own
// connection, reopened when it breaks. Backups are read and written as the member role with the
// session's user set, so the table's row-level policies decide what a user may see and insert.
class CloudDatabase
{
public:
    explicit CloudDatabase(std::string url);
    ~CloudDatabase();
    CloudDatabase(const CloudDatabase &) = delete;
    CloudDatabase &operator=(const CloudDatabase &) = delete;

    // Creates the tables, the member role and the policies that are missing.
    void ensureSchema();

    static constexpr int maxCodeTries = 5;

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

    // A statement of BackupQuery::sql run as userId with its filter values.
    std::string selectBackups(const std::string &userId, const std::string &sql,
                              const std::vector<std::string> &values);
    // Inserts the row given as a JSON object and returns the rows the query selects from it.
    std::string insertBackup(const std::string &userId, const std::string &rowJson,
                             const std::string &selectSql);

private:
    pqxx::connection &connection();

    std::string m_url;
};

} // namespace tessaly::cloud
