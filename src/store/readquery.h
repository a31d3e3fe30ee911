#pragma once

#include "store/statement.h"
#include "store/statementcache.h"

#include <QVariantList>

#include <string>
#include <string_view>

namespace tessaly {

class Database;

// The read-only door for lists and sums: a query over the key and column fields, row by row.
// Values are bound, never spliced into the text. A statement that would change the file is
// refused and gives no rows.
class ReadQuery final
{
public:
    ReadQuery(const Database &db, std::string_view sql, const QVariantList &values = {});
    ~ReadQuery();
    ReadQuery(const ReadQuery &) = delete;
    ReadQuery &operator=(const ReadQuery &) = delete;

    // Moves to the next row; false when there is none, the query was refused or a step failed.
    bool next();
    // The query was refused, or a step ended in an error rather than after the last row.
    bool failed() const;
    // SQLite's message for the failure of a step.
    QString errorText() const;

    int columnCount() const { return m_statement->columnCount(); }
    bool isNull(int column) const { return m_statement->isNull(column); }
    qint64 integer(int column) const { return m_statement->integer(column); }
    std::string_view textView(int column) const { return m_statement->textView(column); }
    QString text(int column) const { return m_statement->text(column); }
    QVariant value(int column) const { return m_statement->value(column); }

private:
    const Database &m_db;
    std::string m_sql;
    StatementCache::Owned m_statement;
    bool m_allowed = false;
};

} // namespace tessaly
