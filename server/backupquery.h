#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace tessaly::cloud {

// A read of workspace_backups as the REST interface asks for it: select=…, user_id=eq.…,
// id=eq.…, order=created_at.desc|asc. Only known columns and filters are accepted; values are
// kept apart from the statement as parameters.
struct BackupQuery
{
    // SQL select-list entries, each already quoted and aliased.
    std::vector<std::string> columns;
    // (column, value) equality filters.
    std::vector<std::pair<std::string, std::string>> filters;
    bool newestFirst = true;

    // The statement: one text parameter per filter, in order, then the rows as one JSON array.
    // source is the relation read from (the table, or the rows an insert returned).
    std::string sql(const std::string &source = "workspace_backups") const;
    // The same rows from the table, one JSON object a row, for reading through a cursor.
    std::string rowSql() const;
    // Whether the rows carry whole documents, so they are read one at a time.
    bool readsPayloads() const;

private:
    std::string rowsOf(const std::string &source) const;
};

// The parsed query, or the error message for the caller.
std::variant<BackupQuery, std::string>
parseBackupQuery(const std::multimap<std::string, std::string> &params);

} // namespace tessaly::cloud
