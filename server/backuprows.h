#pragma once

#include "connectionpool.h"

#include <pqxx/transaction>

#include <string>
#include <vector>

namespace tessaly::cloud {

// The rows of a backup listing, read a few at a time through a cursor as the user, so a listing
// of many whole documents never sits in memory at once. Holds its connection until destroyed.
class BackupRows
{
public:
    BackupRows(ConnectionPool::Lease lease, const std::string &userId, const std::string &rowSql,
               const std::vector<std::string> &values, int batch);

    // The next rows, each a JSON object; empty once all were read.
    std::vector<std::string> next();

    // Opens the transaction in which the table's policies see userId as the session's user.
    static void actAs(pqxx::work &work, const std::string &userId);

private:
    ConnectionPool::Lease m_lease;
    pqxx::work m_work;
    std::string m_fetch;
};

} // namespace tessaly::cloud
