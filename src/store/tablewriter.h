#pragma once

#include "store/record.h"
#include "store/statement.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace tessaly {

struct TableSchema;

// Writes records into one table of one connection. Its statements are prepared once and kept, as
// a chapter is written every few seconds while the author types.
class TableWriter final
{
public:
    TableWriter(sqlite3 *db, const TableSchema &schema);
    TableWriter(const TableWriter &) = delete;
    TableWriter &operator=(const TableWriter &) = delete;

    // Stores the record under key with document as its serialised form; insertOnly fails on an
    // existing key. Returns the SQLite result code, SQLITE_DONE on success.
    int write(const QString &key, const Record &record, std::string_view document, bool insertOnly);

private:
    // Binds the key, the column fields and the document as ?1, ?2 … in the order of every statement.
    void bindRow(Statement &statement, const QString &key, const Record &record, std::string_view document);
    // Runs the statement and clears its bindings, so the document is not referred to once it is gone.
    int run(Statement &statement);

    sqlite3 *m_db;
    std::vector<std::string> m_fields;
    Statement m_insert;
    Statement m_upsert;
    // Rewrites only the document where every column keeps its value, so SQLite leaves the indexes
    // alone: most saves of a chapter change its text and nothing the lists show.
    Statement m_documentOnly;
};

} // namespace tessaly
