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
#include <limits>
#include <optional>
#include <unordered_set>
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

// Receives the document's events in order. Records inside table arrays are built one at a time and
// stored at once; everything else is only inspected for the document's validity.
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
        if (!m_building.empty())
            m_recordKey = std::move(value);
        else if (!m_frames.empty() && (m_frames.back() == Frame::Root || m_frames.back() == Frame::Tables))
            m_key = std::move(value);
        return true;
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
    enum class Frame { Root, Tables, Table, Skip };

    static bool isTruthy(const Record &value)
    {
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
        if (m_result.ok())
            m_result = {error, detail, 0};
        return false;
    }

    template <typename Work> bool store(Work &&work)
    {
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
        if (!m_building.empty())
            return addToRecord(std::move(value)) != nullptr;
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
        if (!m_building.empty()) {
            if (m_building.size() >= maximumRecordDepth)
                return fail(RestoreError::BadRecord,
                            QStringLiteral("a record of %1 is nested deeper than %2 levels")
                                .arg(m_table)
                                .arg(maximumRecordDepth));
            m_building.push_back(addToRecord(std::move(container)));
            return true;
        }
        if (m_frames.empty()) {
            m_frames.push_back(isObject ? Frame::Root : Frame::Skip);
            return true;
        }
        switch (m_frames.back()) {
        case Frame::Root:
            rootMember(nullptr, isObject);
            if (m_key == "tables" && isObject) {
                m_frames.push_back(Frame::Tables);
                return store([&] {
                    for (const QString &table : backupTables())
                        m_tx.clear(table);
                });
            }
            break;
        case Frame::Tables:
            if (!isBackupTable())
                break;
            if (isObject)
                return notAList();
            return startTable();
        case Frame::Table:
            if (!isObject)
                return fail(RestoreError::BadRecord,
                            QStringLiteral("a record of %1 is not an object").arg(m_table));
            m_record = std::move(container);
            m_building.push_back(&m_record);
            return true;
        case Frame::Skip:
            break;
        }
        m_frames.push_back(Frame::Skip);
        return true;
    }

    bool endContainer()
    {
        if (m_building.empty()) {
            m_frames.pop_back();
            return true;
        }
        m_building.pop_back();
        return !m_building.empty() || storeRecord();
    }

    Record *addToRecord(Record &&value)
    {
        Record &parent = *m_building.back();
        if (parent.is_object()) {
            Record &slot = parent[m_recordKey];
            slot = std::move(value);
            return &slot;
        }
        parent.push_back(std::move(value));
        return &parent.back();
    }

    bool storeRecord()
    {
        const std::string keyField = toUtf8(Schema::table(m_table)->keyField);
        const auto key = m_record.find(keyField);
        if (key == m_record.end() || !key->is_string() || key->get_ref<const std::string &>().empty())
            return fail(RestoreError::BadRecord,
                        QStringLiteral("a record of %1 has no %2").arg(m_table, fromUtf8(keyField)));
        // A second record under one key would silently replace the first.
        if (!m_keys.insert(key->get_ref<const std::string &>()).second)
            return fail(RestoreError::BadRecord,
                        QStringLiteral("two records of %1 have the %2 %3")
                            .arg(m_table, fromUtf8(keyField), fromUtf8(key->get_ref<const std::string &>())));
        ++m_records;
        return store([&] { m_tx.put(m_table, m_record); });
    }

    Transaction &m_tx;
    RestoreResult m_result;
    std::vector<Frame> m_frames;
    std::string m_key;
    QString m_table;
    Record m_record;
    std::vector<Record *> m_building;
    std::string m_recordKey;
    QSet<QString> m_present;
    std::unordered_set<std::string> m_keys;
    qint64 m_records = 0;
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

} // namespace

// The document is parsed whole first (the fast parser needs all of it; about twice its size in
// memory at most), then played into one transaction.
RestoreResult restoreBackupDocument(Database &db, QIODevice &document)
{
    const std::optional<simdjson::padded_string> text = readRest(document);
    if (!text)
        return {RestoreError::ReadFailed, document.errorString(), 0};
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    const simdjson::error_code error = parser.parse(*text).get(root);
    if (error == simdjson::DEPTH_ERROR)
        return {RestoreError::BadRecord,
                QStringLiteral("the document is nested deeper than %1 levels").arg(parser.max_depth()), 0};
    if (error != simdjson::SUCCESS)
        return {RestoreError::NotJson,
                QStringLiteral("the file is not valid JSON (%1)")
                    .arg(QString::fromUtf8(simdjson::error_message(error))),
                0};
    RestoreResult result;
    const StoreResult stored = db.transact(backupTables(), [&](Transaction &tx) {
        RestoreHandler handler(tx);
        if (!replay(root, handler))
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
