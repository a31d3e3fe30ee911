#include "store/statementcache.h"

#include <algorithm>

namespace tessaly {

StatementCache::Owned StatementCache::take(sqlite3 *db, std::string_view sql)
{
    const auto kept =
        std::find_if(m_idle.begin(), m_idle.end(), [sql](const auto &entry) { return entry.first == sql; });
    if (kept == m_idle.end())
        return std::make_unique<Statement>(db, sql);
    Owned statement = std::move(kept->second);
    m_idle.erase(kept);
    return statement;
}

void StatementCache::giveBack(std::string sql, Owned statement)
{
    // One that failed to prepare is prepared again next time, in case the schema has changed since.
    if (!statement->prepared())
        return;
    statement->reset(); // also forgets the values bound
    m_idle.emplace(m_idle.begin(), std::move(sql), std::move(statement));
    if (m_idle.size() > capacity)
        m_idle.pop_back();
}

} // namespace tessaly
