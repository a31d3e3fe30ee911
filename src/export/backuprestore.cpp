#include "export/backuprestore.h"

#include "export/backupdocument.h"
#include "export/backupfile.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/transaction.h"

#include <QFile>
#include <QSet>

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tessaly {

namespace {

RestoreError errorOf(StoreError error)
{
    switch (error) {
    case StoreError::StorageFull:
        return RestoreError::StorageFull;
    case StoreError::ReadOnly:
        return RestoreError::ReadOnly;
    default:
        return RestoreError::Failed;
    }
}

// Deeper records are refused: storing one writes it out recursively, which a record nested
// thousands of levels deep would take the stack with it. Real records nest a few levels.
constexpr std::size_t maximumRecordDepth = 256;

// Thrown out of the transaction's work to roll it back; the reason is kept by the handler.
struct RollBack final : std::exception
{
};

// The record a parsed value reads as: objects keep the last of repeated names, in the first one's
// place.
Record recordOf(simdjson::dom::element value)
{
    using Type = simdjson::dom::element_type;
    switch (value.type()) {
    case Type::ARRAY: {
        Record array = Record::array();
        const simdjson::dom::array items = value.get_array().value_unsafe();
        for (const simdjson::dom::element item : items)
            array.push_back(recordOf(item));
        return array;
    }
    case Type::OBJECT: {
        Record object = Record::object();
        const simdjson::dom::object fields = value.get_object().value_unsafe();
        for (const simdjson::dom::key_value_pair field : fields)
            object[std::string(field.key)] = recordOf(field.value);
        return object;
    }
    case Type::INT64: {
        // Non-negative integers are unsigned, as the record type reads them.
        const std::int64_t number = value.get_int64().value_unsafe();
        return number >= 0 ? Record(std::uint64_t(number)) : Record(number);
    }
    case Type::UINT64:
        return Record(value.get_uint64().value_unsafe());
    case Type::DOUBLE:
        return Record(value.get_double().value_unsafe());
    case Type::STRING:
        return Record(std::string(value.get_string().value_unsafe()));
    case Type::BOOL:
        return Record(value.get_bool().value_unsafe());
    case Type::NULL_VALUE:
        break;
    }
    return Record(nullptr);
}

bool repeatsAName(simdjson::dom::object object, std::vector<std::string_view> &names)
{
    names.clear();
    for (const simdjson::dom::key_value_pair field : object)
        names.push_back(field.key);
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

// Writes a parsed record's document as serializeRecord writes the record it reads as, without
// building that record: false when it nests deeper than a record may. repeated tells that an
// object repeats a name, which the record type reads differently from the text.
class DocumentWriter final
{
public:
    bool write(simdjson::dom::element value, std::string &out, bool &repeated)
    {
        m_repeated = false;
        const bool written = append(value, 1, out);
        repeated = m_repeated;
        return written;
    }

private:
    bool append(simdjson::dom::element value, std::size_t level, std::string &out)
    {
        using Type = simdjson::dom::element_type;
        switch (value.type()) {
        case Type::ARRAY: {
            out += '[';
            bool first = true;
            const simdjson::dom::array items = value.get_array().value_unsafe();
            for (const simdjson::dom::element item : items) {
                if (!first)
                    out += ',';
                first = false;
                if (!appendNested(item, level, out))
                    return false;
            }
            out += ']';
            return true;
        }
        case Type::OBJECT: {
            const simdjson::dom::object fields = value.get_object().value_unsafe();
            m_repeated = m_repeated || repeatsAName(fields, m_names);
            out += '{';
            bool first = true;
            for (const simdjson::dom::key_value_pair field : fields) {
                if (!first)
                    out += ',';
                first = false;
                appendValidJsonString(out, field.key);
                out += ':';
                if (!appendNested(field.value, level, out))
                    return false;
            }
            out += '}';
            return true;
        }
        case Type::STRING:
            // The parser accepts valid UTF-8 only.
            appendValidJsonString(out, value.get_string().value_unsafe());
            return true;
        default:
            out += recordOf(value).dump();
            return true;
        }
    }

    bool appendNested(simdjson::dom::element value, std::size_t level, std::string &out)
    {
        const bool container = value.is_array() || value.is_object();
        return (!container || level < maximumRecordDepth) && append(value, level + 1, out);
    }

    std::vector<std::string_view> m_names;
    bool m_repeated = false;
};

void clearTables(Transaction &tx)
{
    for (const QString &table : backupTables())
        tx.clear(table);
}

// Receives the document's events in order. Each record inside a table's list is stored as soon as
// it is met; everything else is only inspected for the document's validity.
class RestoreHandler final
{
public:
    using number_integer_t = Record::number_integer_t;
    using number_unsigned_t = Record::number_unsigned_t;
    using number_float_t = Record::number_float_t;
    using string_t = Record::string_t;

    explicit RestoreHandler(Transaction &tx)
        : m_tx(tx)
    {}

    bool null() { return scalar(Record(nullptr)); }
    bool boolean(bool value) { return scalar(Record(value)); }
    bool number_integer(number_integer_t value) { return scalar(Record(value)); }
    bool number_unsigned(number_unsigned_t value) { return scalar(Record(value)); }
    bool number_float(number_float_t value, const string_t &) { return scalar(Record(value)); }
    bool string(string_t &value) { return scalar(Record(std::move(value))); }

    bool start_object(std::size_t) { return startContainer(Record::object()); }
    bool start_array(std::size_t) { return startContainer(Record::array()); }
    bool end_object() { return endContainer(); }
    bool end_array() { return endContainer(); }

    bool key(string_t &value)
    {
        if (!m_frames.empty() && (m_frames.back() == Frame::Root || m_frames.back() == Frame::Tables))
            m_key = std::move(value);
        return true;
    }

    // The next object is a record of the table whose list is open.
    bool expectsRecord() const { return !m_frames.empty() && m_frames.back() == Frame::Table; }
    // Stores one record of that table.
    bool storeRecord(simdjson::dom::element record)
    {
        m_document.clear();
        bool repeated = false;
        if (!m_writer.write(record, m_document, repeated))
            return fail(RestoreError::BadRecord,
                        QStringLiteral("a record of %1 is nested deeper than %2 levels")
                            .arg(m_table)
                            .arg(maximumRecordDepth));
        Record fields = Record::object();
        if (repeated) {
            const Record whole = recordOf(record);
            m_document = serializeRecord(whole);
            for (const std::string &name : m_fieldNames) {
                if (const auto field = whole.find(name); field != whole.end())
                    fields[name] = *field;
            }
        } else {
            const simdjson::dom::object top = record.get_object().value_unsafe();
            for (const simdjson::dom::key_value_pair field : top) {
                if (std::find(m_fieldNames.begin(), m_fieldNames.end(), field.key) != m_fieldNames.end())
                    fields[std::string(field.key)] = recordOf(field.value);
            }
        }
        const auto key = fields.find(m_keyField);
        if (key == fields.end() || !key->is_string() || key->get_ref<const std::string &>().empty())
            return fail(RestoreError::BadRecord,
                        QStringLiteral("a record of %1 has no %2").arg(m_table, fromUtf8(m_keyField)));
        // A second record under one key would silently replace the first.
        if (!m_keys.insert(key->get_ref<const std::string &>()).second)
            return fail(RestoreError::BadRecord, QStringLiteral("two records of %1 have the %2 %3")
                                                     .arg(m_table, fromUtf8(m_keyField),
                                                          fromUtf8(key->get_ref<const std::string &>())));
        ++m_records;
        // The tables were cleared and each key is new, so the record is inserted outright.
        return store([&] {
            m_tx.insertDocument(m_table, fromUtf8(key->get_ref<const std::string &>()), fields, m_document);
        });
    }

    const RestoreResult &result() const { return m_result; }
    bool valid() const { return m_versionIsOne && m_hasExportedAt && m_tablesIsObject; }
    // Checked once the document is read and found valid.
    bool complete()
    {
        const QStringList missing = missingTables();
        return missing.isEmpty() ||
               fail(RestoreError::BadTables,
                    QStringLiteral("the backup has no table %1").arg(missing.join(QStringLiteral(", "))));
    }
    qint64 records() const { return m_records; }

private:
    // Skip is a container whose content is ignored. Containers inside a record get no frame; they
    // are on m_building.
    enum class Frame { Root, Tables, Table, Skip };

    static bool isTruthy(const Record &value)
    {
        // Follows JavaScript's truth rules: null, false, 0 and "" are false, while "0", objects
        // and arrays are true.
        if (value.is_null() || (value.is_boolean() && !value.get<bool>()))
            return false;
        if (value.is_number())
            return value.get<double>() != 0.0;
        if (value.is_string())
            return !value.get_ref<const std::string &>().empty();
        return true;
    }

    bool fail(RestoreError error, const QString &detail)
    {
        // Keeps the first reason. The false it returns is what stops the parser.
        if (m_result.ok())
            m_result = {error, detail, 0};
        return false;
    }

    template <typename Work> bool store(Work &&work)
    {
        // Turns the exception into a kept reason and false, so a store failure ends the parse as a
        // bad record does.
        try {
            work();
            return true;
        } catch (const StoreFailure &failure) {
            return fail(errorOf(failure.error()), failure.detail());
        }
    }

    bool isBackupTable() const { return backupTables().contains(fromUtf8(m_key)); }

    // A member of the root object; "tables" that is an object clears every table first.
    void rootMember(const Record *value, bool isObject)
    {
        // value is null for an object or array, which fails as a version but counts as an
        // exportedAt. The number 1.0 passes like 1, the string "1" does not; a repeated member
        // overrides the earlier one.
        if (m_key == "version")
            m_versionIsOne = value && value->is_number() && value->get<double>() == 1.0;
        else if (m_key == "exportedAt")
            m_hasExportedAt = !value || isTruthy(*value);
        else if (m_key == "tables")
            m_tablesIsObject = isObject;
    }

    bool notAList()
    {
        return fail(RestoreError::BadTables,
                    QStringLiteral("the table %1 is not a list").arg(fromUtf8(m_key)));
    }

    // Two members of one table would mix two versions of it.
    bool startTable()
    {
        m_table = fromUtf8(m_key);
        if (m_present.contains(m_table))
            return fail(RestoreError::BadTables, QStringLiteral("the table %1 appears twice").arg(m_table));
        m_present.insert(m_table);
        m_keys.clear();
        const TableSchema *schema = Schema::table(m_table);
        m_keyField = toUtf8(schema->keyField);
        m_fieldNames = {m_keyField};
        for (const QString &field : schema->columnFields())
            m_fieldNames.push_back(toUtf8(field));
        m_frames.push_back(Frame::Table);
        return true;
    }

    // Every table must be there. Only a backup made before some tables existed lacks them, and
    // then it lacks every table added since: a table of the first schema missing, or a newer one
    // missing beside one newer still, means a cut or edited document, which would empty tables.
    QStringList missingTables() const
    {
        int newestPresent = 0;
        int oldestMissing = std::numeric_limits<int>::max();
        QStringList missing;
        for (const QString &table : backupTables()) {
            const int since = Schema::table(table)->since;
            if (m_present.contains(table)) {
                newestPresent = std::max(newestPresent, since);
            } else {
                oldestMissing = std::min(oldestMissing, since);
                missing.append(table);
            }
        }
        const bool older = oldestMissing > Schema::oldestVersion && oldestMissing > newestPresent;
        return missing.isEmpty() || older ? QStringList() : missing;
    }

    bool scalar(Record &&value)
    {
        if (m_frames.empty())
            return true; // a scalar document; found invalid at the end
        switch (m_frames.back()) {
        case Frame::Root:
            rootMember(&value, false);
            return true;
        case Frame::Tables:
            return !isBackupTable() || notAList();
        case Frame::Table:
            return fail(RestoreError::BadRecord,
                        QStringLiteral("a record of %1 is not an object").arg(m_table));
        case Frame::Skip:
            return true;
        }
        return true;
    }

    bool startContainer(Record &&container)
    {
        const bool isObject = container.is_object();
        if (m_frames.empty()) {
            m_frames.push_back(isObject ? Frame::Root : Frame::Skip);
            return true;
        }
        switch (m_frames.back()) {
        case Frame::Root:
            rootMember(nullptr, isObject);
            if (m_key == "tables" && isObject) {
                m_frames.push_back(Frame::Tables);
                // The tables come cleared; a second "tables" member replaces what the first held.
                if (std::exchange(m_cleared, false))
                    return true;
                return store([&] { clearTables(m_tx); });
            }
            break;
        case Frame::Tables:
            if (!isBackupTable())
                break;
            if (isObject)
                return notAList();
            return startTable();
        case Frame::Table:
            return fail(RestoreError::BadRecord,
                        QStringLiteral("a record of %1 is not an object").arg(m_table));
        case Frame::Skip:
            break;
        }
        m_frames.push_back(Frame::Skip);
        return true;
    }

    bool endContainer()
    {
        m_frames.pop_back();
        return true;
    }

    Transaction &m_tx;
    RestoreResult m_result;
    std::vector<Frame> m_frames;
    std::string m_key;
    QString m_table;
    std::string m_keyField;
    std::vector<std::string> m_fieldNames; // the key and column fields of m_table
    DocumentWriter m_writer;
    std::string m_document;
    QSet<QString> m_present;
    std::unordered_set<std::string> m_keys;
    qint64 m_records = 0;
    bool m_cleared = true;
    bool m_versionIsOne = false;
    bool m_hasExportedAt = false;
    bool m_tablesIsObject = false;
};

// Plays a parsed document to the handler as a reader's events, in document order; false as soon
// as the handler refuses one. Non-negative integers are unsigned, as the record type reads them.
bool replay(simdjson::dom::element value, RestoreHandler &handler)
{
    using Type = simdjson::dom::element_type;
    switch (value.type()) {
    case Type::ARRAY: {
        if (!handler.start_array(std::size_t(-1)))
            return false;
        const simdjson::dom::array items = value.get_array().value_unsafe();
        for (const simdjson::dom::element item : items)
            if (!replay(item, handler))
                return false;
        return handler.end_array();
    }
    case Type::OBJECT: {
        if (handler.expectsRecord())
            return handler.storeRecord(value);
        if (!handler.start_object(std::size_t(-1)))
            return false;
        const simdjson::dom::object fields = value.get_object().value_unsafe();
        for (const simdjson::dom::key_value_pair field : fields) {
            std::string key(field.key);
            if (!handler.key(key) || !replay(field.value, handler))
                return false;
        }
        return handler.end_object();
    }
    case Type::INT64: {
        const std::int64_t number = value.get_int64().value_unsafe();
        return number >= 0 ? handler.number_unsigned(std::uint64_t(number)) : handler.number_integer(number);
    }
    case Type::UINT64:
        return handler.number_unsigned(value.get_uint64().value_unsafe());
    case Type::DOUBLE:
        return handler.number_float(value.get_double().value_unsafe(), {});
    case Type::STRING: {
        std::string text(value.get_string().value_unsafe());
        return handler.string(text);
    }
    case Type::BOOL:
        return handler.boolean(value.get_bool().value_unsafe());
    case Type::NULL_VALUE:
        return handler.null();
    }
    return false;
}

// The rest of a device, with the padding the parser reads past the end; none when reading fails.
std::optional<simdjson::padded_string> readRest(QIODevice &device)
{
    if (!device.isSequential()) {
        const qint64 size = device.size() - device.pos();
        simdjson::padded_string text(std::size_t(std::max<qint64>(size, 0)));
        if (size > 0 && device.read(text.data(), size) != size)
            return std::nullopt;
        return text;
    }
    QByteArray bytes;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (qint64 read; (read = device.read(block.data(), block.size())) != 0;) {
        if (read < 0)
            return std::nullopt;
        bytes.append(block.constData(), read);
    }
    return simdjson::padded_string(bytes.constData(), std::size_t(bytes.size()));
}

struct ParsedDocument
{
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    RestoreResult failure; // why the text is no document to restore
};

std::unique_ptr<ParsedDocument> parseDocument(const simdjson::padded_string &text)
{
    auto parsed = std::make_unique<ParsedDocument>();
    const simdjson::error_code error = parsed->parser.parse(text).get(parsed->root);
    if (error == simdjson::DEPTH_ERROR)
        parsed->failure = {
            RestoreError::BadRecord,
            QStringLiteral("the document is nested deeper than %1 levels").arg(parsed->parser.max_depth()),
            0};
    else if (error != simdjson::SUCCESS)
        parsed->failure = {RestoreError::NotJson,
                           QStringLiteral("the file is not valid JSON (%1)")
                               .arg(QString::fromUtf8(simdjson::error_message(error))),
                           0};
    return parsed;
}

} // namespace

// The document is parsed whole (the fast parser needs all of it; about twice its size in memory
// at most), then played into one transaction. Parsing costs about as much as emptying the tables
// the document replaces, so the two run side by side.
RestoreResult restoreBackupDocument(Database &db, QIODevice &document)
{
    const std::optional<simdjson::padded_string> text = readRest(document);
    if (!text)
        return {RestoreError::ReadFailed, document.errorString(), 0};
    std::future<std::unique_ptr<ParsedDocument>> parsing =
        std::async(std::launch::async, parseDocument, std::cref(*text));
    std::unique_ptr<ParsedDocument> parsed;
    RestoreResult result;
    const StoreResult stored = db.transact(backupTables(), [&](Transaction &tx) {
        clearTables(tx);
        parsed = parsing.get();
        if (!parsed->failure.ok())
            throw RollBack();
        RestoreHandler handler(tx);
        if (!replay(parsed->root, handler))
            result = handler.result().ok() ? RestoreResult{RestoreError::NotJson,
                                                           QStringLiteral("the file is not valid JSON"), 0}
                                           : handler.result();
        else if (!handler.valid())
            result = {RestoreError::InvalidPayload, QStringLiteral("invalid_backup_payload"), 0};
        else if (!handler.complete())
            result = handler.result();
        if (!result.ok())
            throw RollBack();
        result.records = handler.records();
    });
    // A document that does not parse is refused as such, whatever the workspace said.
    if (!parsed)
        parsed = parsing.get();
    if (!parsed->failure.ok())
        return parsed->failure;
    if (!stored.ok() && result.ok())
        result = {errorOf(stored.error), stored.detail, 0};
    return result;
}

RestoreResult restoreBackupFile(Database &db, const QString &path)
{
    BackupFile file(path);
    QString error;
    if (!file.open(&error))
        return {RestoreError::ReadFailed, error, 0};
    return restoreBackupDocument(db, file.document());
}

} // namespace tessaly
