#pragma once

#include "store/statement.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace tessaly {

// Prepared reads kept for their next use: the desk's save and the figures after it run the same
// few queries every few seconds, and preparing them again costs more than running them. A
// statement is lent out whole, so a query nested inside another with the same text prepares its
// own; it comes back reset, holding no read open and keeping no values.
class StatementCache final
{
public:
    static constexpr size_t capacity = 24;

    using Owned = std::unique_ptr<Statement>;

    // The idle statement of this text, or a new one.
    Owned take(sqlite3 *db, std::string_view sql);
    void giveBack(std::string sql, Owned statement);
    // Finalises every kept statement; before the connection closes.
    void clear() { m_idle.clear(); }

private:
    std::vector<std::pair<std::string, Owned>> m_idle; // the latest given back first
};

} // namespace tessaly
