/*
 * Turns the listed tables of the workspace into one JSON text and streams it to a device.
 * writeBackupDocument starts a joint read, writeTables lays out the frame around the tables and
 * writeTable adds the rows. They share one string held by DocumentWriter, which goes to the device
 * when it has grown past a limit and once more at the end. Rows are laid out again as text, and
 * only the AI settings row is parsed. After a false return the device may hold part of a document.
 */
#include "export/backupdocument.h"

#include "ai/aisettings.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/readquery.h"
#include "store/tablenames.h"

#include <QBuffer>

#include <string>
#include <string_view>

namespace tessaly {

namespace {

constexpr std::size_t kFlushSize = 1 << 20;

void appendIndent(std::string &out, int level)
{
    out.push_back('\n');
    out.append(std::size_t(level) * 2, ' ');
}

// Copies a JSON string starting at its opening quote; returns the index after the closing quote.
std::size_t copyString(std::string &out, std::string_view json, std::size_t at)
{
    std::size_t end = at + 1;
    while (end < json.size()) {
        const char c = json[end];
        if (c == '"')
            break;
        end += c == '\\' ? 2 : 1;
    }
    // Steps past the closing quote; the bound keeps the index inside the text when it ends without
    // one or right after a backslash.
    end = std::min(end + 1, json.size());
    out.append(json.substr(at, end - at));
    return end;
}

std::size_t skipSpace(std::string_view json, std::size_t at)
{
    while (at < json.size() && (json[at] == ' ' || json[at] == '\n' || json[at] == '\r' || json[at] == '\t'))
        ++at;
    return at;
}

// Re-lays a valid JSON text with two-space indentation starting at the given level, in the form
// JSON.stringify(value, null, 2) gives: "key": value, empty containers as {} and [].
void appendIndented(std::string &out, std::string_view json, int level)
{
    for (std::size_t i = 0; i < json.size();) {
        const char c = json[i];
        switch (c) {
        case '"':
            i = copyString(out, json, i);
            continue;
        case '{':
        case '[': {
            // An empty container has to be seen before its bracket is written, or { } would come
            // out spread over lines. The level stays as it is.
            const std::size_t next = skipSpace(json, i + 1);
            if (next < json.size() && (json[next] == '}' || json[next] == ']')) {
                out.push_back(c);
                out.push_back(json[next]);
                i = next + 1;
                continue;
            }
            out.push_back(c);
            // At level 3, {"a":[1]} puts "a" at eight spaces and 1 at ten; the closing brackets
            // step back first and land at eight and six.
            appendIndent(out, ++level);
            break;
        }
        case '}':
        case ']':
            appendIndent(out, --level);
            out.push_back(c);
            break;
        case ',':
            out.push_back(',');
            appendIndent(out, level);
            break;
        case ':':
            out.append(": ");
            break;
        case ' ':
        case '\n':
        case '\r':
        case '\t':
            break;
        default:
            // Numbers and the words true, false and null are copied character by character, so
            // 1.50 stays 1.50.
            out.push_back(c);
        }
        ++i;
    }
}

class DocumentWriter final
{
public:
    DocumentWriter(QIODevice &out, QString *error)
        : m_out(out)
        , m_error(error)
    {
        m_buffer.reserve(kFlushSize + (64 << 10));
    }

    // Callers keep this reference across flushes, so flush must empty this same string and never
    // swap in another.
    std::string &buffer() { return m_buffer; }

    bool flushIfFull() { return m_buffer.size() < kFlushSize || flush(); }

    bool flush()
    {
        if (!m_buffer.empty() &&
            m_out.write(m_buffer.data(), qint64(m_buffer.size())) != qint64(m_buffer.size()))
            return fail(m_out.errorString());
        m_buffer.clear();
        return true;
    }

    bool fail(const QString &error)
    {
        if (m_error)
            *m_error = error;
        return false;
    }

private:
    QIODevice &m_out;
    QString *m_error;
    std::string m_buffer;
};

// A key the AI settings still hold in clear (a restored old backup) never leaves in a backup.
std::string withoutClearKeys(std::string_view doc)
{
    // The row's value field is a string that itself holds JSON, so there are two layers to parse
    // and, after a change, two to write back, the inner one first. When nothing is cleared the
    // stored text is returned as it was.
    Record row = parseRecord(doc);
    const auto value = row.is_object() ? row.find("value") : row.end();
    if (value == row.end() || !value->is_string())
        return std::string(doc);
    Record settings = Record::parse(value->get_ref<const std::string &>(), nullptr, false);
    if (!AiSettings::clearStoredKeys(settings))
        return std::string(doc);
    *value = serializeRecord(settings);
    return serializeRecord(row);
}

bool writeTable(const Database &db, const QString &table, DocumentWriter &writer, QStringList *skipped)
{
    ReadQuery rows(
        db, toUtf8(QStringLiteral("SELECT key, doc, json_valid(doc) FROM \"%1\" ORDER BY key").arg(table)));
    const bool settings = table == Tables::settings;
    const std::string aiSettingsKey = toUtf8(AiSettings::kSettingsKey);
    std::string &out = writer.buffer();
    out.append("    \"").append(toUtf8(table)).append("\": [");
    bool first = true;
    while (rows.next()) {
        const std::string_view key = rows.textView(0);
        std::string_view doc = rows.textView(1);
        // Only documents that are JSON objects: a damaged row must not make the whole file
        // unreadable. It is named to the caller, since it is in no backup.
        if (rows.integer(2) == 0 || doc.empty() || doc.front() != '{') {
            if (skipped)
                skipped->append(table + QLatin1Char('/') + fromUtf8(key));
            continue;
        }
        // Declared outside the if because doc becomes a view into it and is still read by
        // appendIndented.
        std::string redacted;
        if (settings && key == aiSettingsKey) {
            redacted = withoutClearKeys(doc);
            doc = redacted;
        }
        // The separator goes before a row, so a skipped row, even the first, leaves no stray
        // comma.
        out.append(first ? "\n      " : ",\n      ");
        first = false;
        appendIndented(out, doc, 3);
        if (!writer.flushIfFull())
            return false;
    }
    // The loop ends the same way after the last row and after an error; without this check a table
    // cut short would pass for a complete one.
    if (rows.failed())
        return writer.fail(rows.errorText());
    out.append(first ? "]" : "\n    ]");
    return true;
}

bool writeTables(const Database &db, DocumentWriter &writer, QStringList *skipped)
{
    std::string &out = writer.buffer();
    out.append("{\n  \"exportedAt\": \"")
        .append(toUtf8(Clock::nowIso()))
        .append("\",\n  \"version\": 1,\n  \"tables\": {\n");
    const QStringList &tables = backupTables();
    for (qsizetype i = 0; i < tables.size(); ++i) {
        if (!writeTable(db, tables.at(i), writer, skipped))
            return false;
        out.append(i + 1 < tables.size() ? ",\n" : "\n");
    }
    out.append("  }\n}");
    return writer.flush();
}

} // namespace

// Shared with the restore, which clears these tables and ignores any other table in a document. A
// table added here is therefore both written and cleared.
const QStringList &backupTables()
{
    static const QStringList tables{
        Tables::series,
        Tables::books,
        Tables::projects,
        Tables::chapters,
        Tables::chapterVersions,
        Tables::assets,
        Tables::characters,
        Tables::characterRelations,
        Tables::characterArcs,
        Tables::worldEntries,
        Tables::storyActs,
        Tables::sceneCards,
        Tables::foreshadowing,
        Tables::conflicts,
        Tables::notes,
        Tables::inspirationCards,
        Tables::scratchpadSessions,
        Tables::writingLogs,
        Tables::platforms,
        Tables::platformStats,
        Tables::abilities,
        Tables::items,
        Tables::chapterAnalyses,
        Tables::plotContradictions,
        Tables::aiReports,
        Tables::settings,
    };
    return tables;
}

QString backupFileName(const QString &dayKey)
{
    return QStringLiteral("tessaly-backup-%1.json").arg(dayKey);
}

bool writeBackupDocument(const Database &db, QIODevice &out, QString *error, QStringList *skipped)
{
    DocumentWriter writer(out, error);
    if (!db.isOpen())
        return writer.fail(QStringLiteral("database not open"));
    // Every table comes from the same moment of the workspace.
    return db.readTogether([&] { return writeTables(db, writer, skipped); });
}

// Passes no error and no skipped list, so a caller learns of a failure only by the empty result;
// the partial bytes are dropped.
QByteArray buildBackupDocument(const Database &db)
{
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    if (!writeBackupDocument(db, buffer, nullptr))
        return {};
    return document;
}

} // namespace tessaly
