#pragma once

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// A stored record: a JSON object that keeps every field it was stored with, in its order.
using Record = nlohmann::ordered_json;

// A new version-4 UUID, lower case, 36 characters.
QString newRecordId();

std::string toUtf8(const QString &text);
QString fromUtf8(std::string_view text);

// Text of a field; the fallback when the field is missing or not text.
QString textField(const Record &record, std::string_view field, const QString &fallback = {});
// Integer of a field; the fallback when the field is missing or not a number.
qint64 integerField(const Record &record, std::string_view field, qint64 fallback = 0);
bool boolField(const Record &record, std::string_view field, bool fallback = false);
// A list of text; missing or malformed lists read as empty, non-text entries are skipped.
QStringList textListField(const Record &record, std::string_view field);
Record textList(const QStringList &items);
// The ids of records, in their order.
QStringList recordIds(const std::vector<Record> &records);

// Serialises a record compactly; invalid UTF-8 becomes replacement characters rather than failing
// (faithful, when given, tells whether none had to be replaced).
std::string serializeRecord(const Record &record, bool *faithful = nullptr);
// Adds text to out as a JSON string, as serializeRecord writes it; false when invalid UTF-8 had
// to be replaced.
bool appendJsonString(std::string &out, std::string_view text);
// The same for text known to be valid UTF-8 (a JSON parser's strings), which skips the check.
void appendValidJsonString(std::string &out, std::string_view text);
// Parses a stored document; a document that is not a JSON object yields a discarded value.
Record parseRecord(std::string_view document);

} // namespace tessaly
