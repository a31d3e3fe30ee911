/*
 * Turns HTTP requests for sign-in and workspace backups into calls on the database, token signer,
 * mailer and Google client, and writes the results back as JSON or redirects. The constructor
 * binds the routes; run() then serves until stop(). A request passes admit() before its body is
 * read, then reaches its handler, which checks the key and session again where the route needs
 * them. Mailed codes and Google sign-in both end in startSession(), whose access token bearer()
 * later checks against the database. Exceptions a handler does not answer reach the failure
 * callback set in routes() and become a 500.
 */
#include "cloudserver.h"

#include "authrules.h"
#include "backupquery.h"
#include "backuprows.h"
#include "httpservice.h"
#include "requestfields.h"
#include "servercrypto.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include <ctime>
#include <iostream>

namespace tessaly::cloud {

namespace {

using nlohmann::json;

// A backup document's size limit; every other request carries a few small fields.
constexpr size_t maxBackupBytes = size_t(512) * 1024 * 1024;
constexpr size_t maxSmallBodyBytes = 16 * 1024;
const std::string expiredCodeMessage = "Token has expired or is invalid";
const std::string backupsPath = "/rest/v1/workspace_backups";

// Sign-in codes asked for and tried, per address and per client address, in windows of this many
// seconds shared by every instance.
constexpr int limitWindowSeconds = 15 * 60;
// Address and client are counted in separate buckets: one client may ask for codes for several
// addresses, while a single address is held to far fewer mails in the same 900 seconds.
constexpr int codeRequestsPerAddress = 5;
constexpr int codeRequestsPerClient = 50;
constexpr int verificationsPerAddress = 30;
constexpr int verificationsPerClient = 100;

// A missing header counts as length 0, since a request without a body need not send one. A value
// contentLength() cannot read gives nullopt, which admit() answers with 411.
std::optional<size_t> declaredLength(const httplib::Request &request)
{
    return request.has_header("Content-Length") ? contentLength(request.get_header_value("Content-Length"))
                                                : std::optional<size_t>(0);
}

void fail(httplib::Response &response, int status, const std::string &code, const std::string &message)
{
    response.status = status;
    response.set_content(json{{"code", status}, {"error_code", code}, {"msg", message}}.dump(),
                         "application/json");
}

std::int64_t now()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

json bodyOf(const httplib::Request &request)
{
    return jsonBody(request.body);
}

// The first line of a database error, without the statement.
std::string firstLine(const std::string &message)
{
    // For "ERROR:  duplicate key\nLINE 1", the cut at the newline leaves "ERROR:  duplicate key",
    // and skipping the spaces from index 6 gives "duplicate key". Without a newline, find()
    // returns npos and the whole message is kept.
    std::string line = message.substr(0, message.find('\n'));
    if (line.starts_with("ERROR:"))
        line = line.substr(line.find_first_not_of(' ', 6));
    return line;
}

// Call this only from inside a catch block: the last branch rethrows the exception being handled,
// which then ends in the failure callback as a 500. SQLSTATE classes 22 (data exception) and 23
// (integrity constraint violation) come from the caller's input, so 23505 for a duplicate key
// becomes a 400 carrying that state.
void failFromDatabase(httplib::Response &response, const pqxx::sql_error &error)
{
    const std::string state = error.sqlstate();
    // libpqxx raises this one without its state.
    if (dynamic_cast<const pqxx::insufficient_privilege *>(&error))
        fail(response, 403, "42501", firstLine(error.what()));
    else if (state.starts_with("22") || state.starts_with("23"))
        fail(response, 400, state, firstLine(error.what()));
    else
        throw;
}

// A repeated parameter stays as separate entries, so the query parser gets to see each of them.
std::multimap<std::string, std::string> queryOf(const httplib::Request &request)
{
    return {request.params.begin(), request.params.end()};
}

} // namespace

// The other members are built from m_config, and m_google keeps a reference to it, so m_config
// must stay the first member declared. m_http is declared last and so destroyed first, before the
// objects its callbacks reach through this. The refresh lifetime is passed in seconds: 30 days
// would be 2592000.
CloudServer::CloudServer(ServerConfig config)
    : m_config(std::move(config))
    , m_signer(m_config.tokenSecret)
    , m_database(m_config.databaseUrl, static_cast<std::size_t>(m_config.databaseConnections),
                 m_config.refreshTokenDays * 24 * 3600)
    , m_mailer(m_config)
    , m_google(m_config)
    , m_http(std::make_unique<HttpService>(
          HttpService::Limits{.connectionsPerClient = static_cast<unsigned>(m_config.connectionsPerClient)}))
{
    routes();
}

// Defined here because the header only forward-declares HttpService, and unique_ptr needs the
// complete type to delete it.
CloudServer::~CloudServer() = default;

std::string CloudServer::readiness()
{
    return m_database.readiness();
}

bool CloudServer::run()
{
    logLine("tessaly-cloud listening on " + m_config.listenHost + ":" + std::to_string(m_config.listenPort));
    return m_http->listen(m_config.listenHost, m_config.listenPort);
}

void CloudServer::stop()
{
    m_http->stop();
}

void CloudServer::routes()
{
    m_http->setAdmission([this](const httplib::Request &request, httplib::Response &response) {
        return admit(request, response);
    });
    // The cause goes to the log only; the client gets a fixed message, so database details do not
    // leak into a reply.
    m_http->setFailure([](httplib::Response &response, const std::exception_ptr &error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &caught) {
            logLine("request failed: " + firstLine(caught.what()));
        } catch (...) {
            logLine("request failed");
        }
        fail(response, 500, "internal", "The service could not complete the request");
    });
    // Wraps a member function as a plain route handler tied to this object.
    const auto bind = [this](void (CloudServer::*handler)(const httplib::Request &, httplib::Response &)) {
        return [this, handler](const httplib::Request &request, httplib::Response &response) {
            (this->*handler)(request, response);
        };
    };
    m_http->route("GET", "/health", [](const httplib::Request &, httplib::Response &response) {
        response.set_content("{\"ok\":true}", "application/json");
    });
    m_http->route("POST", "/auth/v1/otp", bind(&CloudServer::otp));
    m_http->route("POST", "/auth/v1/verify", bind(&CloudServer::verify));
    m_http->route("POST", "/auth/v1/token", bind(&CloudServer::token));
    m_http->route("POST", "/auth/v1/logout", bind(&CloudServer::logout));
    m_http->route("GET", "/auth/v1/user", bind(&CloudServer::user));
    m_http->route("GET", "/auth/v1/authorize", bind(&CloudServer::authorize));
    m_http->route("GET", "/auth/v1/callback", bind(&CloudServer::callback));
    m_http->route("GET", backupsPath, bind(&CloudServer::selectBackups));
    m_http->route("POST", backupsPath, bind(&CloudServer::insertBackup));
}

// Before a body is read: its declared length within the route's limit, the key, and for an upload
// the session, so nobody without them makes the service hold a large body.
bool CloudServer::admit(const httplib::Request &request, httplib::Response &response)
{
    const bool upload = request.method == "POST" && request.path == backupsPath;
    const auto length = declaredLength(request);
    // The browser itself opens authorize and callback by following links and redirects, where it
    // cannot add an apikey header, so these two are left out of the key check.
    const bool keyed = request.path.starts_with("/rest/v1/") ||
                       (request.path.starts_with("/auth/v1/") && request.path != "/auth/v1/authorize" &&
                        request.path != "/auth/v1/callback");
    // A chunked body declares no length in advance, so the limit below could not be applied before
    // reading it; it is refused whatever its size.
    if (request.has_header("Transfer-Encoding") || !length) {
        fail(response, 411, "length_required", "A request body needs its Content-Length");
        return false;
    }
    if (*length > (upload ? maxBackupBytes : maxSmallBodyBytes)) {
        fail(response, 413, "request_too_large", "The request body is too large");
        return false;
    }
    // The key is compared before bearer() runs, so an upload without it costs no database lookup.
    // Whichever check fails has already written its 401.
    return (!keyed || hasApiKey(request, response)) && (!upload || bearer(request, response));
}

std::string CloudServer::client(const httplib::Request &request) const
{
    return clientAddress(request.remote_addr, request.get_header_value("X-Forwarded-For"),
                         m_config.trustedProxy);
}

// Counts the request against each (bucket, limit); false with 429 once one is over.
bool CloudServer::withinLimits(httplib::Response &response,
                               std::initializer_list<std::pair<std::string, int>> buckets)
{
    // Stops at the first bucket that is over, leaving later ones uncounted. Callers put the
    // client's bucket first, so a client over its own limit does not use up the allowance of the
    // addresses it names.
    for (const auto &[bucket, limit] : buckets) {
        if (!m_database.allow(bucket, limit, limitWindowSeconds)) {
            fail(response, 429, "over_request_rate_limit", "Too many requests. Please try again later.");
            return false;
        }
    }
    return true;
}

// Like bearer(), this writes the 401 itself, so a caller that gets a failure must simply return
// and leave the response alone.
bool CloudServer::hasApiKey(const httplib::Request &request, httplib::Response &response) const
{
    if (equalConstantTime(request.get_header_value("apikey"), m_config.publishableKey))
        return true;
    fail(response, 401, "no_api_key", "Invalid API key");
    return false;
}

// Checks the token first and asks the database only when that succeeds. The user returned is the
// one stored with the session, not the token's claims, and its id must match the token's.
std::optional<CloudUser> CloudServer::bearer(const httplib::Request &request, httplib::Response &response)
{
    const auto claims = m_signer.verify(bearerToken(request.get_header_value("Authorization")), now());
    // A signed-out session ends its access tokens at once, not only when they expire.
    const auto user = claims ? m_database.sessionUser(claims->sessionId) : std::nullopt;
    if (!user || user->id != claims->userId) {
        fail(response, 401, "bad_jwt", "invalid JWT: unable to parse or verify signature, token is expired");
        return std::nullopt;
    }
    return user;
}

void CloudServer::sendSession(httplib::Response &response, const CloudUser &user,
                              const std::string &sessionId, const std::string &refreshToken) const
{
    // Computed once, so the expiry signed into the token and the expires_at told to the client are
    // the same second.
    const std::int64_t expiresAt = now() + m_config.accessTokenSeconds;
    const json session{
        {"access_token", m_signer.sign(TokenClaims{user.id, user.email, sessionId, expiresAt})},
        {"token_type", "bearer"},
        {"expires_in", m_config.accessTokenSeconds},
        {"expires_at", expiresAt},
        {"refresh_token", refreshToken},
        {"user", {{"id", user.id}, {"email", user.email}}}};
    response.set_content(session.dump(), "application/json");
}

void CloudServer::startSession(httplib::Response &response, const CloudUser &user)
{
    // Only the hash goes to the database; the refresh token itself exists just in this reply, so
    // it cannot be sent again later.
    const std::string refresh = randomToken();
    const std::string sessionId = m_database.createSession(user.id, sha256Hex(refresh));
    sendSession(response, user, sessionId, refresh);
}

void CloudServer::otp(const httplib::Request &request, httplib::Response &response)
{
    if (!hasApiKey(request, response))
        return;
    const json body = bodyOf(request);
    const auto email = normalizedEmail(textField(body, "email"));
    if (!email)
        return fail(response, 400, "validation_failed", "Unable to validate email address: invalid format");
    // Limits are counted only after the address has parsed, because the bucket name needs its
    // normalized form, and before a code is stored or mailed.
    m_database.forgetOldLimits();
    if (!withinLimits(response, {{"code-client:" + client(request), codeRequestsPerClient},
                                 {"code-address:" + *email, codeRequestsPerAddress}}))
        return;
    // Sign-up is allowed unless the field is the JSON value false: leaving it out, or sending the
    // string "false", still creates a user.
    const bool createUser = !body.contains("create_user") || body["create_user"] != false;
    const std::string code = randomDigits(6);
    // The hash covers address and code together, and verify() must build it from the same
    // normalized address to match. Storing comes before mailing, so a code that arrives can
    // already be checked.
    if (!m_database.storeSignInCode(*email, m_signer.codeHash(*email, code), createUser))
        return fail(response, 422, "otp_disabled", "Signups not allowed for otp");
    if (!m_mailer.sendSignInCode(*email, code))
        return fail(response, 500, "unexpected_failure", "Error sending magic link email");
    response.set_content("{}", "application/json");
}

void CloudServer::verify(const httplib::Request &request, httplib::Response &response)
{
    if (!hasApiKey(request, response))
        return;
    const json body = bodyOf(request);
    const auto email = normalizedEmail(textField(body, "email"));
    const std::string code = textField(body, "token");
    if (!email || code.empty())
        return fail(response, 400, "validation_failed", "Verify requires an email and a token");
    if (textField(body, "type") != "email")
        return fail(response, 400, "validation_failed", "Verify requires type email");
    // Guesses are counted before the code is looked at, so wrong and right ones use up the same
    // allowance.
    if (!withinLimits(response, {{"verify-client:" + client(request), verificationsPerClient},
                                 {"verify-address:" + *email, verificationsPerAddress}}))
        return;
    CloudUser user;
    // The user is filled in by the check and used only in the Valid case. Expired and Invalid get
    // the same answer, so a caller cannot tell a wrong code from an old one.
    switch (m_database.checkSignInCode(*email, m_signer.codeHash(*email, code), &user)) {
    case CodeCheck::Valid:
        return startSession(response, user);
    case CodeCheck::Locked:
        return fail(response, 403, "otp_expired", "Too many attempts. Request a new code later.");
    case CodeCheck::Expired:
    case CodeCheck::Invalid:
        return fail(response, 403, "otp_expired", expiredCodeMessage);
    }
}

void CloudServer::token(const httplib::Request &request, httplib::Response &response)
{
    if (!hasApiKey(request, response))
        return;
    // The grant type comes from the query string, while the tokens and codes are read from the
    // JSON body.
    const std::string grant = request.get_param_value("grant_type");
    const json body = bodyOf(request);
    if (grant == "refresh_token") {
        // The replacement is made first so that the old and new hashes go to the database in one
        // call. When no session comes back, the new token is dropped without being sent.
        const std::string refresh = randomToken();
        const auto session =
            m_database.rotateRefresh(sha256Hex(textField(body, "refresh_token")), sha256Hex(refresh));
        if (!session)
            return fail(response, 400, "refresh_token_not_found",
                        "Invalid Refresh Token: Refresh Token Not Found");
        return sendSession(response, session->user, session->sessionId, refresh);
    }
    if (grant == "pkce") {
        // Finds the flow by the hash that callback() stored for its one-time code. The verifier
        // must then match the challenge given to authorize(), so a code picked up from the
        // redirect is no use without the verifier.
        const auto flow = m_database.takeFlow(sha256Hex(textField(body, "auth_code")));
        if (!flow || !verifierMatches(textField(body, "code_verifier"), flow->codeChallenge))
            return fail(response, 400, "bad_code_verifier", "invalid flow state, no valid flow state found");
        return startSession(response, flow->user);
    }
    fail(response, 400, "unsupported_grant_type", "unsupported_grant_type");
}

void CloudServer::logout(const httplib::Request &request, httplib::Response &response)
{
    if (!hasApiKey(request, response))
        return;
    // Does not use bearer(), which would refuse a session that has already ended; signing out
    // twice with a token that still verifies gives 204 both times.
    const auto claims = m_signer.verify(bearerToken(request.get_header_value("Authorization")), now());
    if (!claims)
        return fail(response, 401, "bad_jwt",
                    "invalid JWT: unable to parse or verify signature, token is expired");
    m_database.endSession(claims->sessionId);
    response.status = 204;
}

void CloudServer::user(const httplib::Request &request, httplib::Response &response)
{
    if (!hasApiKey(request, response))
        return;
    if (const auto found = bearer(request, response))
        response.set_content(json{{"id", found->id}, {"email", found->email}}.dump(), "application/json");
}

void CloudServer::authorize(const httplib::Request &request, httplib::Response &response)
{
    const std::string redirect = request.get_param_value("redirect_to");
    const std::string challenge = request.get_param_value("code_challenge");
    if (request.get_param_value("provider") != "google")
        return fail(response, 400, "validation_failed", "Unsupported provider: provider is not enabled");
    if (!m_config.googleConfigured())
        return fail(response, 400, "provider_disabled", "Unsupported provider: provider is not enabled");
    // The flow is created only after the checks here have passed. The redirect must be a loopback
    // address because callback() later sends the sign-in code there.
    const auto returnTo = loopbackRedirect(redirect);
    if (!returnTo)
        return fail(response, 400, "validation_failed", "redirect_to must be a loopback address");
    if (!isValidChallenge(challenge))
        return fail(response, 400, "validation_failed", "code_challenge is required (S256)");
    // The value createFlow() returns travels through Google as the state parameter and is how
    // callback() finds this flow again.
    response.set_redirect(m_google.authorizationUrl(m_database.createFlow(*returnTo, challenge)));
}

void CloudServer::callback(const httplib::Request &request, httplib::Response &response)
{
    const std::string state = request.get_param_value("state");
    // Looked up before anything else because the stored redirect is where later errors are sent.
    // With no flow there is nowhere to send the browser, so the error is answered directly.
    const auto redirect = m_database.flowRedirect(state);
    if (!redirect)
        return fail(response, 400, "bad_oauth_state", "OAuth state is missing or has expired");
    std::string error;
    // Without a code parameter the exchange is skipped and error stays empty, which gives the
    // "cancelled" reason below.
    const auto email = request.has_param("code")
                           ? m_google.verifiedEmail(request.get_param_value("code"), &error)
                           : std::nullopt;
    const auto address = email ? normalizedEmail(*email) : std::nullopt;
    if (!address) {
        const std::string reason = error.empty() ? "the sign-in was cancelled" : error;
        return response.set_redirect(
            withQuery(withQuery(*redirect, "error", "access_denied"), "error_description", reason));
    }
    const CloudUser user = m_database.userForEmail(*address);
    const std::string authCode = randomToken();
    // Ties the user and the hash of the new code to the flow for token() to find. The result is
    // checked again because the flow may have lapsed during the exchange with Google.
    const auto granted = m_database.grantFlow(state, user.id, sha256Hex(authCode));
    if (!granted)
        return fail(response, 400, "bad_oauth_state", "OAuth state is missing or has expired");
    response.set_redirect(withQuery(*granted, "code", authCode));
}

void CloudServer::selectBackups(const httplib::Request &request, httplib::Response &response)
{
    if (!hasApiKey(request, response))
        return;
    const auto user = bearer(request, response);
    if (!user)
        return;
    // The result holds either the query (index 0) or an error message (index 1).
    const auto parsed = parseBackupQuery(queryOf(request));
    if (parsed.index() == 1)
        return fail(response, 400, "PGRST100", std::get<1>(parsed));
    const BackupQuery &query = std::get<0>(parsed);
    // The filter values go to the database beside the SQL text, not inside it, and must keep the
    // order of query.filters.
    std::vector<std::string> values;
    for (const auto &filter : query.filters)
        values.push_back(filter.second);
    std::shared_ptr<BackupRows> rows;
    std::vector<std::string> first;
    try {
        if (!query.readsPayloads())
            return response.set_content(m_database.selectBackups(user->id, query.sql(), values),
                                        "application/json");
        // The first batch is fetched here, while the status can still be chosen: a database error
        // now becomes a proper 400 or 403, but once streaming has begun it can only cut the reply
        // short.
        rows = m_database.backupRows(user->id, query.rowSql(), values, 1);
        first = rows->next();
    } catch (const pqxx::sql_error &error) {
        return failFromDatabase(response, error);
    }
    streamRows(response, std::move(rows), std::move(first));
}

// A JSON array written a batch of rows at a time as they come from the cursor.
void CloudServer::streamRows(httplib::Response &response, std::shared_ptr<BackupRows> rows,
                             std::vector<std::string> first)
{
    // What must survive between calls of the provider: the cursor, the batch to write next, and
    // whether a row has been written yet.
    struct Stream
    {
        std::shared_ptr<BackupRows> rows;
        std::vector<std::string> batch;
        bool started = false;
    };
    // Shared because the provider is kept in a std::function, which needs a copyable callable;
    // copies must go on using the same cursor.
    auto stream = std::make_shared<Stream>(Stream{std::move(rows), std::move(first)});
    response.set_chunked_content_provider("application/json", [stream](size_t, httplib::DataSink &sink) {
        // Batches {a, b}, {c} and {} are written as "[a,b", ",c" and "]", and an empty listing as
        // "[]". Before the first row the chunk is just "[", so its size of 1 means no comma yet.
        std::string chunk = stream->started ? "" : "[";
        for (const std::string &row : stream->batch) {
            if (stream->started || chunk.size() > 1)
                chunk += ',';
            chunk += row;
        }
        stream->started = stream->started || !stream->batch.empty();
        const bool last = stream->batch.empty();
        if (last)
            chunk += ']';
        if (!sink.write(chunk.data(), chunk.size()))
            return false;
        // Lets go of the cursor as soon as the array is closed instead of when the reply is freed.
        if (last) {
            stream->rows.reset();
            sink.done();
            return true;
        }
        try {
            stream->batch = stream->rows->next();
        } catch (const std::exception &failure) {
            // The status has already gone out, so returning false breaks off the reply. The client
            // sees a failed transfer without the closing bracket, not a shorter list that looks
            // complete.
            logLine("listing failed: " + firstLine(failure.what()));
            return false;
        }
        return true;
    });
}

void CloudServer::insertBackup(const httplib::Request &request, httplib::Response &response)
{
    if (!hasApiKey(request, response))
        return;
    const auto user = bearer(request, response);
    if (!user)
        return;
    // The key and session were checked before the body was read; checking them again above catches
    // a session that ended during a long upload.
    auto params = queryOf(request);
    const auto parsed = parseBackupQuery(params);
    if (parsed.index() == 1 || !std::get<0>(parsed).filters.empty())
        return fail(response, 400, "PGRST100", "an insert takes only select");
    try {
        // The body is handed over as received, and the select parameter decides what the reply
        // shows of the inserted row. Input the database rejects comes back through
        // failFromDatabase().
        const std::string rows =
            m_database.insertBackup(user->id, request.body, std::get<0>(parsed).sql("inserted"));
        response.status = 201;
        response.set_content(rows, "application/json");
    } catch (const pqxx::sql_error &error) {
        failFromDatabase(response, error);
    }
}

} // namespace tessaly::cloud
