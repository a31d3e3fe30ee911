/*
 * Keeps users, sign-in codes, sessions, OAuth flows, rate limits and backups in PostgreSQL, with
 * the schema and its checks as SQL text. Apart from prepare(), which opens its own administrator
 * connection, methods borrow a pooled connection and run a short transaction or a single
 * statement; backupRows() instead hands its connection to the reader it returns. Changes made in a
 * transaction last only if it is committed, so an early return or an exception undoes them. A flow
 * goes from createFlow() through grantFlow() to takeFlow(), and the backup methods set the user
 * before they touch the table.
 */
#include "clouddatabase.h"

#include "backuprows.h"
#include "servercrypto.h"

#include <pqxx/pqxx>

#include <map>

namespace tessaly::cloud {

namespace {

// Run by the database's administrator, under an advisory lock so that two runs do not race.
// The service's role owns nothing and may only read and write the rows of these tables; the
// backups it reaches only as the member role, under the table's row-level policies.
constexpr const char *schemaSql = R"sql(
SELECT pg_advisory_xact_lock(7423611);
CREATE TABLE IF NOT EXISTS cloud_users (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  email text NOT NULL UNIQUE,
  created_at timestamptz NOT NULL DEFAULT now());
CREATE TABLE IF NOT EXISTS cloud_sign_in_codes (
  email text PRIMARY KEY,
  code_hash text NOT NULL,
  expires_at timestamptz NOT NULL,
  tries integer NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS cloud_sessions (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL REFERENCES cloud_users(id) ON DELETE CASCADE,
  refresh_hash text NOT NULL UNIQUE,
  created_at timestamptz NOT NULL DEFAULT now());
ALTER TABLE cloud_sessions ADD COLUMN IF NOT EXISTS expires_at timestamptz NOT NULL
  DEFAULT now() + interval '30 days';
CREATE TABLE IF NOT EXISTS cloud_oauth_flows (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  redirect_to text NOT NULL,
  code_challenge text NOT NULL,
  user_id uuid REFERENCES cloud_users(id) ON DELETE CASCADE,
  auth_code_hash text UNIQUE,
  created_at timestamptz NOT NULL DEFAULT now());
CREATE TABLE IF NOT EXISTS cloud_rate_limits (
  bucket text PRIMARY KEY,
  window_start timestamptz NOT NULL,
  hits integer NOT NULL);
CREATE INDEX IF NOT EXISTS cloud_rate_limits_window ON cloud_rate_limits (window_start);
CREATE TABLE IF NOT EXISTS workspace_backups (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL REFERENCES cloud_users(id) ON DELETE CASCADE,
  label text NOT NULL,
  version integer NOT NULL,
  payload_json json NOT NULL,
  created_at timestamptz NOT NULL DEFAULT clock_timestamp());
CREATE INDEX IF NOT EXISTS workspace_backups_user ON workspace_backups (user_id, created_at DESC);
-- Listings show each document's exportedAt: kept beside it, so a listing never reads the documents.
ALTER TABLE workspace_backups ADD COLUMN IF NOT EXISTS exported_at text
  GENERATED ALWAYS AS (payload_json->>'exportedAt') STORED;
ALTER TABLE workspace_backups ENABLE ROW LEVEL SECURITY;
ALTER TABLE workspace_backups FORCE ROW LEVEL SECURITY;
DO $$
DECLARE
  service text := current_setting('tessaly.service_role');
  owned record;
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tessaly_cloud_member') THEN
    CREATE ROLE tessaly_cloud_member NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = service) THEN
    EXECUTE format('CREATE ROLE %I LOGIN', service);
  END IF;
  EXECUTE format('ALTER ROLE %I NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS', service);
  -- An owner could turn the policies off: tables an earlier service role made move to the administrator.
  FOR owned IN SELECT tablename FROM pg_tables WHERE schemaname = 'public' AND tableowner = service
      AND tablename IN ('cloud_users', 'cloud_sign_in_codes', 'cloud_sessions', 'cloud_oauth_flows',
                        'cloud_rate_limits', 'workspace_backups') LOOP
    EXECUTE format('ALTER TABLE %I OWNER TO %I', owned.tablename, current_user);
  END LOOP;
  EXECUTE format('GRANT tessaly_cloud_member TO %I', service);
  EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON cloud_users, cloud_sign_in_codes, '
                 'cloud_sessions, cloud_oauth_flows, cloud_rate_limits TO %I', service);
  IF NOT EXISTS (SELECT FROM pg_policies WHERE tablename = 'workspace_backups'
                 AND policyname = 'owner_reads') THEN
    CREATE POLICY owner_reads ON workspace_backups FOR SELECT TO tessaly_cloud_member
      USING (user_id = nullif(current_setting('tessaly.user_id', true), '')::uuid);
  END IF;
  IF NOT EXISTS (SELECT FROM pg_policies WHERE tablename = 'workspace_backups'
                 AND policyname = 'owner_inserts') THEN
    CREATE POLICY owner_inserts ON workspace_backups FOR INSERT TO tessaly_cloud_member
      WITH CHECK (user_id = nullif(current_setting('tessaly.user_id', true), '')::uuid);
  END IF;
END $$;
GRANT SELECT, INSERT ON workspace_backups TO tessaly_cloud_member;
DO $$
BEGIN
  -- lz4 reads and writes large documents several times faster than the default compression.
  ALTER TABLE workspace_backups ALTER COLUMN payload_json SET COMPRESSION lz4;
EXCEPTION WHEN OTHERS THEN NULL;
END $$;
)sql";

// What the service checks before it serves: the tables are there and its role can do no more.
constexpr const char *readinessSql = R"sql(
SELECT to_regclass('cloud_rate_limits') IS NOT NULL
   AND to_regclass('workspace_backups') IS NOT NULL
   AND EXISTS (SELECT FROM information_schema.columns
               WHERE table_name = 'cloud_sessions' AND column_name = 'expires_at')
   AND EXISTS (SELECT FROM information_schema.columns
               WHERE table_name = 'workspace_backups' AND column_name = 'exported_at'),
       (SELECT rolsuper OR rolcreaterole OR rolcreatedb OR rolbypassrls FROM pg_roles
         WHERE rolname = current_user)
    OR EXISTS (SELECT FROM pg_tables WHERE schemaname = 'public' AND tableowner = current_user)
)sql";

// Flows and codes older than this are stale.
constexpr const char *flowLifetime = "interval '10 minutes'";

// Counts one hit in the bucket's current window (a new window once the last one is over).
int countHit(pqxx::transaction_base &work, const std::string &bucket, int windowSeconds)
{
    // Both CASE expressions see the row as it was before the update, so they agree on whether the
    // window is over. With 60 seconds and a window begun at 12:00:00, a hit at 12:00:59 adds one,
    // while a hit at 12:01:00 starts a new window at 1. The conflict clause locks the row, so hits
    // arriving together are counted one after the other.
    return work
        .exec_params1(
            "INSERT INTO cloud_rate_limits AS r (bucket, window_start, hits) VALUES ($1, now(), 1) "
            "ON CONFLICT (bucket) DO UPDATE SET "
            "window_start = CASE WHEN r.window_start > now() - make_interval(secs => $2) "
            "THEN r.window_start ELSE now() END, "
            "hits = CASE WHEN r.window_start > now() - make_interval(secs => $2) THEN r.hits + 1 ELSE 1 END "
            "RETURNING hits",
            bucket, windowSeconds)[0]
        .as<int>();
}

} // namespace

// No SQL runs here. The session length is bound into the statements of createSession() and
// rotateRefresh(), so the expiry follows the database's clock.
CloudDatabase::CloudDatabase(std::string url, std::size_t connections, int sessionSeconds)
    : m_pool(std::move(url), connections)
    , m_sessionSeconds(sessionSeconds)
{}

CloudDatabase::~CloudDatabase() = default;

// Can be run again on a prepared database: the schema creates what is missing and repeats the role
// limits and grants. It is static because it needs the administrator's connection and not the
// pool.
void CloudDatabase::prepare(const std::string &adminUrl, const std::string &serviceRole)
{
    pqxx::connection admin(adminUrl);
    // Everything shares one transaction, so a failing statement leaves the database as it was. The
    // advisory lock taken by the schema is held until the commit.
    pqxx::work work(admin);
    // The schema's DO block reads the role name from this setting, since a DO block takes no
    // parameters. The last argument makes the setting local to the transaction, so it must be set
    // in the same one and before the schema runs.
    work.exec_params("SELECT set_config('tessaly.service_role', $1, true)", serviceRole);
    work.exec(schemaSql);
    work.commit();
}

// Missing tables are reported before excess rights, as preparing the database settles the first.
// The check only reads, so the transaction is left without a commit.
std::string CloudDatabase::readiness()
{
    const auto lease = m_pool.borrow();
    pqxx::work work(*lease);
    // The query gives one row of two booleans: whether the needed tables and later-added columns
    // are there, and whether the current role has more rights than it should or owns a public
    // table.
    const pqxx::row row = work.exec1(readinessSql);
    if (!row[0].as<bool>())
        return "the database is not prepared: run tessaly-cloud --init-database as its administrator";
    if (row[1].as<bool>())
        return "the database role may do more than the service needs (superuser, roles, databases or "
               "owned tables): run tessaly-cloud --init-database as the administrator and connect as "
               "the role it prepares";
    return {};
}

// Refused hits are counted too, but do not move the start of the window. With a limit of 3, the
// first three calls in a window return true and the fourth returns false, until the window is
// over.
bool CloudDatabase::allow(const std::string &bucket, int limit, int windowSeconds)
{
    // One statement: atomic without a transaction around it, and one round trip.
    const auto lease = m_pool.borrow();
    pqxx::nontransaction work(*lease);
    return countHit(work, bucket, windowSeconds) <= limit;
}

void CloudDatabase::forgetOldLimits()
{
    const auto lease = m_pool.borrow();
    pqxx::work work(*lease);
    // Goes by the start of the window, whatever its length, so windows must not be longer than a
    // day or they could be dropped while still counting. The hour of lockSeconds fits well within
    // that.
    work.exec("DELETE FROM cloud_rate_limits WHERE window_start < now() - interval '1 day'");
    work.commit();
}

// The user is looked up or created in the same transaction that stores the code, so a code is not
// stored for an address without a user. The early return writes nothing.
bool CloudDatabase::storeSignInCode(const std::string &email, const std::string &codeHash, bool createUser)
{
    const auto lease = m_pool.borrow();
    pqxx::work work(*lease);
    if (createUser)
        work.exec_params("INSERT INTO cloud_users (email) VALUES ($1) ON CONFLICT (email) DO NOTHING", email);
    else if (work.exec_params("SELECT 1 FROM cloud_users WHERE email = $1", email).empty())
        return false;
    // The address is the key, so a new code overwrites the old one, which stops working at once.
    // Its tries start again at 0, but the failed-tries bucket of the address is left alone, so
    // asking for new codes does not lift that limit.
    work.exec_params("INSERT INTO cloud_sign_in_codes (email, code_hash, expires_at, tries) "
                     "VALUES ($1, $2, now() + interval '10 minutes', 0) ON CONFLICT (email) DO UPDATE "
                     "SET code_hash = EXCLUDED.code_hash, expires_at = EXCLUDED.expires_at, tries = 0",
                     email, codeHash);
    work.commit();
    return true;
}

// Writes to user only when the result is Valid, so the pointer must be usable then and is
// untouched otherwise. An address without a stored code gives Invalid and is not counted as a try.
CodeCheck CloudDatabase::checkSignInCode(const std::string &email, const std::string &codeHash,
                                         CloudUser *user)
{
    const auto lease = m_pool.borrow();
    pqxx::work work(*lease);
    const pqxx::result row = work.exec_params(
        "SELECT code_hash, expires_at > now(), tries FROM cloud_sign_in_codes WHERE email = $1 FOR UPDATE",
        email);
    if (row.empty())
        return CodeCheck::Invalid;
    // The code's row is locked, so tries at the same address count one after the other.
    const std::string failures = "failed-tries:" + email;
    // Reads the same bucket that countHit() raises below, with the same lockSeconds. No row means
    // no wrong try in a window that is still running, and an older count is ignored.
    const pqxx::result failed =
        work.exec_params("SELECT hits FROM cloud_rate_limits WHERE bucket = $1 AND window_start > now() - "
                         "make_interval(secs => $2)",
                         failures, lockSeconds);
    // Comes before the comparison, so even the right code is refused once locked. Five wrong tries
    // bring tries from 0 to 5, and the next call gets Locked. Four codes with five wrong tries
    // each reach the 20 of the address, and then a new code is refused as well.
    if (row[0][2].as<int>() >= maxCodeTries || (!failed.empty() && failed[0][0].as<int>() >= maxFailedTries))
        return CodeCheck::Locked;
    if (!row[0][1].as<bool>())
        return CodeCheck::Expired;
    // The comparison takes the same time wherever the hashes differ, so timing does not tell how
    // much of one matched.
    if (!equalConstantTime(row[0][0].as<std::string>(), codeHash)) {
        work.exec_params("UPDATE cloud_sign_in_codes SET tries = tries + 1 WHERE email = $1", email);
        countHit(work, failures, lockSeconds);
        // This path must commit although the check failed: without it both counters would roll
        // back and wrong tries would cost nothing.
        work.commit();
        return CodeCheck::Invalid;
    }
    // Deleting the code makes it good for one sign-in. A second call with the same code waits for
    // the row lock and then finds no row. If the user lookup below throws, the deletion is undone.
    work.exec_params("DELETE FROM cloud_sign_in_codes WHERE email = $1", email);
    const pqxx::row found = work.exec_params1("SELECT id FROM cloud_users WHERE email = $1", email);
    work.commit();
    *user = CloudUser{found[0].as<std::string>(), email};
    return CodeCheck::Valid;
}

// Finds or creates the user in one statement, so two first sign-ins with the same address end up
// with the same id.
CloudUser CloudDatabase::userForEmail(const std::string &email)
{
    const auto lease = m_pool.borrow();
    pqxx::work work(*lease);
    // The update changes nothing, but it makes RETURNING give the id of an existing user too. DO
    // NOTHING would return no row there, and exec_params1 throws unless it gets exactly one.
    const pqxx::row row = work.exec_params1("INSERT INTO cloud_users (email) VALUES ($1) ON CONFLICT (email) "
                                            "DO UPDATE SET email = EXCLUDED.email "
                                            "RETURNING id",
                                            email);
    work.commit();
    return CloudUser{row[0].as<std::string>(), email};
}

// Returns the id made by the database. Only the hash of the refresh token is stored, and it must
// be unique: a duplicate makes the insert fail.
std::string CloudDatabase::createSession(const std::string &userId, const std::string &refreshHash)
{
    const auto lease = m_pool.borrow();
    pqxx::work work(*lease);
    const pqxx::row row = work.exec_params1("INSERT INTO cloud_sessions (user_id, refresh_hash, expires_at) "
                                            "VALUES ($1, $2, now() + make_interval(secs => $3)) RETURNING id",
                                            userId, refreshHash, m_sessionSeconds);
    work.commit();
    return row[0].as<std::string>();
}

// Finds the session by the old hash and replaces it in one statement. When two calls bring the
// same old hash, the second waits for the first, no longer finds it and gets nullopt. The session
// keeps its id, and its time starts over: with 3600 seconds, a refresh at 10:50 moves the end to
// 11:50.
std::optional<SessionRow> CloudDatabase::rotateRefresh(const std::string &refreshHash,
                                                       const std::string &newHash)
{
    const auto lease = m_pool.borrow();
    pqxx::work work(*lease);
    const pqxx::result row =
        work.exec_params("UPDATE cloud_sessions s SET refresh_hash = $2, "
                         "expires_at = now() + make_interval(secs => $3) FROM cloud_users u "
                         "WHERE s.refresh_hash = $1 AND s.expires_at > now() AND u.id = s.user_id "
                         "RETURNING s.id, u.id, u.email",
                         refreshHash, newHash, m_sessionSeconds);
    work.commit();
    if (row.empty())
        return std::nullopt;
    return SessionRow{row[0][0].as<std::string>(),
                      {row[0][1].as<std::string>(), row[0][2].as<std::string>()}};
}

// A session that has expired or ended gives nullopt, as does an unknown id. The cast to uuid makes
// text of any other form an SQL error, which arrives as an exception.
std::optional<CloudUser> CloudDatabase::sessionUser(const std::string &sessionId)
{
    const auto lease = m_pool.borrow();
    pqxx::nontransaction work(*lease);
    const pqxx::result row =
        work.exec_params("SELECT u.id, u.email FROM cloud_sessions s JOIN cloud_users u "
                         "ON u.id = s.user_id WHERE s.id = $1::uuid AND s.expires_at > now()",
                         sessionId);
    if (row.empty())
        return std::nullopt;
    return CloudUser{row[0][0].as<std::string>(), row[0][1].as<std::string>()};
}

// With the row gone, both sessionUser() and rotateRefresh() find nothing for this session. An
// unknown id deletes nothing and is not reported.
void CloudDatabase::endSession(const std::string &sessionId)
{
    const auto lease = m_pool.borrow();
    pqxx::work work(*lease);
    work.exec_params("DELETE FROM cloud_sessions WHERE id = $1::uuid", sessionId);
    work.commit();
}

// The new flow has no user yet, and that NULL user_id is what marks it as waiting for
// flowRedirect() and grantFlow().
std::string CloudDatabase::createFlow(const std::string &redirectTo, const std::string &codeChallenge)
{
    const auto lease = m_pool.borrow();
    pqxx::work work(*lease);
    // Each new flow clears out the stale ones, so abandoned sign-ins do not pile up. The lifetime
    // is a constant of this file, which is why it can be joined into the text.
    work.exec(std::string("DELETE FROM cloud_oauth_flows WHERE created_at < now() - ") + flowLifetime);
    const pqxx::row row = work.exec_params1(
        "INSERT INTO cloud_oauth_flows (redirect_to, code_challenge) VALUES ($1, $2) RETURNING id",
        redirectTo, codeChallenge);
    work.commit();
    return row[0].as<std::string>();
}

// Looks at a waiting flow without changing it; one that already has a user gives nullopt like an
// unknown one. The id is compared as text, so malformed input finds nothing instead of raising an
// error.
std::optional<std::string> CloudDatabase::flowRedirect(const std::string &flowId)
{
    const auto lease = m_pool.borrow();
    pqxx::work work(*lease);
    const pqxx::result row = work.exec_params(
        std::string("SELECT redirect_to FROM cloud_oauth_flows WHERE id::text = $1 AND user_id IS NULL "
                    "AND created_at > now() - ") +
            flowLifetime,
        flowId);
    work.commit();
    if (row.empty())
        return std::nullopt;
    return row[0][0].as<std::string>();
}

// The test for a NULL user_id lets a flow be granted once: a second call gets nullopt and cannot
// replace the user or the code hash. created_at stays as it was, so the ten minutes cover the
// whole flow. One created at 12:00 and granted at 12:09 can be taken only until 12:10.
std::optional<std::string> CloudDatabase::grantFlow(const std::string &flowId, const std::string &userId,
                                                    const std::string &authCodeHash)
{
    const auto lease = m_pool.borrow();
    pqxx::work work(*lease);
    const pqxx::result row =
        work.exec_params(std::string("UPDATE cloud_oauth_flows SET user_id = $2, auth_code_hash = $3 "
                                     "WHERE id::text = $1 AND user_id IS NULL AND created_at > now() - ") +
                             flowLifetime + " RETURNING redirect_to",
                         flowId, userId, authCodeHash);
    work.commit();
    if (row.empty())
        return std::nullopt;
    return row[0][0].as<std::string>();
}

std::optional<FlowGrant> CloudDatabase::takeFlow(const std::string &authCodeHash)
{
    const auto lease = m_pool.borrow();
    pqxx::work work(*lease);
    // Deleting and reading in one statement lets a code be taken once, even by calls at the same
    // moment. A flow not yet granted has a NULL hash, which equals nothing, so it cannot be taken.
    // The flow is gone whether or not the caller then accepts the challenge.
    const pqxx::result row = work.exec_params(
        std::string("WITH taken AS (DELETE FROM cloud_oauth_flows WHERE auth_code_hash = $1 "
                    "AND created_at > now() - ") +
            flowLifetime +
            " RETURNING user_id, code_challenge) "
            "SELECT u.id, u.email, t.code_challenge FROM taken t JOIN cloud_users u ON u.id = t.user_id",
        authCodeHash);
    work.commit();
    if (row.empty())
        return std::nullopt;
    return FlowGrant{{row[0][0].as<std::string>(), row[0][1].as<std::string>()}, row[0][2].as<std::string>()};
}

// The values must be in the order of the query's filters, as they are bound to $1, $2 and so on.
// The statement must give exactly one row, as BackupQuery::sql() does even when nothing matches.
std::string CloudDatabase::selectBackups(const std::string &userId, const std::string &sql,
                                         const std::vector<std::string> &values)
{
    const auto lease = m_pool.borrow();
    pqxx::work work(*lease);
    // Role and user are set for this transaction only, so after the commit the connection returns
    // to the pool with the service's own role.
    BackupRows::actAs(work, userId);
    const pqxx::row row = work.exec_params1(sql, pqxx::prepare::make_dynamic_params(values));
    work.commit();
    return row[0].as<std::string>();
}

std::unique_ptr<BackupRows> CloudDatabase::backupRows(const std::string &userId, const std::string &rowSql,
                                                      const std::vector<std::string> &values, int batch)
{
    // The borrowed lease moves into the reader, which keeps one of the pool's limited connections
    // for as long as it lives, so drop it soon after the last batch.
    return std::make_unique<BackupRows>(m_pool.borrow(), userId, rowSql, values, batch);
}

// The user_id inside rowJson must be the same as userId, or the insert policy refuses the row and
// an exception leaves nothing stored. Keys other than the four named columns are ignored, so id
// and created_at come from the table's defaults.
std::string CloudDatabase::insertBackup(const std::string &userId, const std::string &rowJson,
                                        const std::string &selectSql)
{
    const auto lease = m_pool.borrow();
    pqxx::work work(*lease);
    BackupRows::actAs(work, userId);
    // PostgreSQL takes the row apart in one pass, so payload_json is stored exactly as it was sent.
    const pqxx::row row = work.exec_params1(
        "WITH inserted AS (INSERT INTO workspace_backups (user_id, label, version, payload_json) "
        "SELECT user_id, label, version, payload_json FROM json_to_record($1::json) "
        "AS row(user_id uuid, label text, version integer, payload_json json) RETURNING *) " +
            selectSql,
        rowJson);
    work.commit();
    return row[0].as<std::string>();
}

} // namespace tessaly::cloud
