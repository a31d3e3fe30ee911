/*
 * Turns the parameters of a REST-style listing into SQL text over workspace_backups.
 * parseBackupQuery checks the parameters and fills a BackupQuery; selectEntry makes each select
 * entry a quoted, aliased expression or an error. sql() and rowSql() then wrap the same inner
 * SELECT from rowsOf(), one as a single JSON array, the other as one JSON object a row. Filter
 * values never enter the text: the statement carries only $1, $2 and so on, so the caller binds
 * them in the order of filters.
 */
#include "backupquery.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace tessaly::cloud {

namespace {

constexpr std::array<std::string_view, 6> knownColumns{"id",      "user_id",      "label",
                                                       "version", "payload_json", "created_at"};

// The match is exact and case-sensitive. exported_at is not in the list, so it can be reached only
// as payload_json->>exportedAt.
bool isKnownColumn(std::string_view name)
{
    return std::find(knownColumns.begin(), knownColumns.end(), name) != knownColumns.end();
}

// Compares character ranges rather than calling isalnum, so the locale has no say. Quotes, spaces
// and empty names fail, which is what lets selectEntry put a name between quotes unescaped.
bool isPlainName(std::string_view name)
{
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Does not double quotes inside the name, so pass only names that are known columns or passed
// isPlainName.
std::string quoted(std::string_view name)
{
    std::string out;
    out.reserve(name.size() + 2);
    out.append(1, '"').append(name).append(1, '"');
    return out;
}

// "col", "alias:col" or "[alias:]payload_json->>field"
std::variant<std::string, std::string> selectEntry(std::string_view entry)
{
    // Both alternatives are std::string, so the index tells them apart: 0 is the finished
    // expression, 1 the error. For example "when:payload_json->>title" becomes
    // payload_json->>'title' AS "when".
    std::string_view alias;
    if (const auto colon = entry.find(':'); colon != std::string_view::npos) {
        alias = entry.substr(0, colon);
        entry = entry.substr(colon + 1);
    }
    std::string expression;
    if (const auto arrow = entry.find("->>"); arrow != std::string_view::npos) {
        const std::string_view column = entry.substr(0, arrow);
        const std::string_view field = entry.substr(arrow + 3);
        if (column != "payload_json" || !isPlainName(field))
            return std::variant<std::string, std::string>(std::in_place_index<1>, "unsupported select entry");
        // field holds only letters, digits and "_", so it is safe as a literal. exportedAt is kept
        // in its own column, read without the document.
        expression = field == "exportedAt" ? std::string("\"exported_at\"")
                                           : "payload_json->>'" + std::string(field) + "'";
        // Without an alias the result key is the field as asked for, so exportedAt keeps that name
        // although it is read from exported_at.
        if (alias.empty())
            alias = field;
    } else {
        if (!isKnownColumn(entry))
            return std::variant<std::string, std::string>(std::in_place_index<1>,
                                                          "unknown column " + std::string(entry));
        expression = quoted(entry);
        if (alias.empty())
            alias = entry;
    }
    if (!isPlainName(alias))
        return std::variant<std::string, std::string>(std::in_place_index<1>, "unsupported alias");
    return std::variant<std::string, std::string>(std::in_place_index<0>,
                                                  expression + " AS " + quoted(alias));
}

} // namespace

std::string BackupQuery::sql(const std::string &source) const
{
    // json_agg over no rows gives NULL; coalesce turns that into an empty array, so there is
    // exactly one row with one text value.
    return "SELECT coalesce(json_agg(r), '[]'::json)::text FROM (" + rowsOf(source) + ") r";
}

std::string BackupQuery::rowSql() const
{
    return "SELECT row_to_json(r)::text FROM (" + rowsOf("workspace_backups") + ") r";
}

bool BackupQuery::readsPayloads() const
{
    // Looks at how selectEntry begins its expressions: the whole column is quoted, a field of it
    // is not. exportedAt begins with "exported_at" and so does not count.
    return std::any_of(columns.begin(), columns.end(), [](const std::string &column) {
        return column.starts_with("\"payload_json\"") || column.starts_with("payload_json");
    });
}

std::string BackupQuery::rowsOf(const std::string &source) const
{
    std::ostringstream out;
    out << "SELECT ";
    for (size_t i = 0; i < columns.size(); ++i)
        out << (i ? ", " : "") << columns[i];
    out << " FROM " << source;
    // Placeholders count from 1: filters on id and user_id give WHERE "id" = $1::uuid AND
    // "user_id" = $2::uuid. The cast makes PostgreSQL refuse a value that is not a uuid.
    for (size_t i = 0; i < filters.size(); ++i)
        out << (i ? " AND " : " WHERE ") << quoted(filters[i].first) << " = $" << i + 1 << "::uuid";
    out << " ORDER BY created_at " << (newestFirst ? "DESC" : "ASC");
    return out.str();
}

std::variant<BackupQuery, std::string> parseBackupQuery(const std::multimap<std::string, std::string> &params)
{
    BackupQuery query;
    // The multimap runs in name order, so an id filter comes before a user_id filter whatever
    // order the request had. Repeated filters are all kept and joined with AND.
    for (const auto &[name, value] : params) {
        if (name == "select") {
            std::istringstream entries(value);
            std::string entry;
            while (std::getline(entries, entry, ',')) {
                if (entry == "*")
                    continue;
                auto parsed = selectEntry(entry);
                if (parsed.index() == 1)
                    return std::get<1>(parsed);
                query.columns.push_back(std::get<0>(parsed));
            }
        } else if (name == "order") {
            if (value != "created_at.desc" && value != "created_at.asc")
                return std::string("unsupported order");
            query.newestFirst = value == "created_at.desc";
        } else if (name == "id" || name == "user_id") {
            if (!value.starts_with("eq."))
                return std::string("only eq. filters are supported");
            query.filters.emplace_back(name, value.substr(3));
        } else {
            return "unsupported parameter " + name;
        }
    }
    // No select, an empty one or a bare * leaves the list empty and means every known column,
    // payload_json included, so readsPayloads() is then true.
    if (query.columns.empty())
        for (const std::string_view column : knownColumns)
            query.columns.push_back(quoted(column) + " AS " + quoted(column));
    return query;
}

} // namespace tessaly::cloud
