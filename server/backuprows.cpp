/*
 * Reads a query's rows through a SQL cursor inside one transaction. The constructor sets the role
 * and user and then declares the cursor, and next() fetches a batch at a time until an empty one
 * marks the end.
 */
#include "backuprows.h"

#include <pqxx/pqxx>

namespace tessaly::cloud {

// The lease is declared before the transaction, so it is taken first and released last: the
// transaction ends before the connection goes back.
BackupRows::BackupRows(ConnectionPool::Lease lease, const std::string &userId, const std::string &rowSql,
                       const std::vector<std::string> &values, int batch)
    : m_lease(std::move(lease))
    , m_work(*m_lease)
    , m_fetch("FETCH " + std::to_string(batch) + " FROM backup_rows")
{
    // Must come before DECLARE, so that the cursor's query runs under the member role's policies.
    actAs(m_work, userId);
    m_work.exec_params("DECLARE backup_rows NO SCROLL CURSOR FOR " + rowSql,
                       pqxx::prepare::make_dynamic_params(values));
}

std::vector<std::string> BackupRows::next()
{
    // A short batch is no error; the fetch after the last row gives an empty list.
    const pqxx::result rows = m_work.exec(m_fetch);
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (const auto &row : rows)
        texts.push_back(row[0].as<std::string>());
    return texts;
}

void BackupRows::actAs(pqxx::work &work, const std::string &userId)
{
    // One round trip: setting role is SET LOCAL ROLE.
    work.exec_params(
        "SELECT set_config('role', 'tessaly_cloud_member', true), set_config('tessaly.user_id', $1, true)",
        userId);
}

} // namespace tessaly::cloud
