#include "export/backuprestore.h"

#include "export/backupdocument.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/transaction.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <limits>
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

// Reads a device in blocks for the JSON parser, so a document never has to fit in memory.
class DeviceReader final
{
public:
    explicit DeviceReader(QIODevice &device)
        : m_device(device)
        , m_block(64 * 1024)
    {}

    bool atEnd() { return m_position >= m_size && !refill(); }
    const char &current() const { return m_block[std::size_t(m_position)]; }
    void advance() { ++m_position; }
    bool failed() const { return m_failed; }
    QString errorString() const { return m_device.errorString(); }

private:
    bool refill()
    {
        if (m_failed)
            return false;
        m_size = m_device.read(m_block.data(), qint64(m_block.size()));
        m_position = 0;
        if (m_size < 0) {
            m_failed = true;
            m_size = 0;
        }
        return m_size > 0;
    }

    QIODevice &m_device;
    std::vector<char> m_block;
    qint64 m_size = 0;
    qint64 m_position = 0;
    bool m_failed = false;
};

// An input iterator over a DeviceReader; the default-constructed one is the end.
class DeviceIterator final
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char *;
    using reference = const char &;

    DeviceIterator() = default;
    explicit DeviceIterator(DeviceReader *reader)
        : m_reader(reader)
    {}

    reference operator*() const { return m_reader->current(); }
    DeviceIterator &operator++()
    {
        m_reader->advance();
        return *this;
    }
    bool operator==(const DeviceIterator &other) const { return atEnd() == other.atEnd(); }
    bool operator!=(const DeviceIterator &other) const { return !(*this == other); }

private:
    bool atEnd() const { return !m_reader || m_reader->atEnd(); }

    DeviceReader *m_reader = nullptr;
};

// Deeper records are refused: storing one writes it out recursively, which a record nested
// thousands of levels deep would take the stack with it. Real records nest a few levels.
constexpr std::size_t maximumRecordDepth = 256;

// Thrown out of the transaction's work to roll it back; the reason is kept by the handler.
struct RollBack final : std::exception
{
};

// Receives the parser's events. Records inside table arrays are built one at a time and stored
// at once; everything else is only inspected for the document's validity.
class RestoreHandler final
{
public:
    using number_integer_t = Record::number_integer_t;
    using number_unsigned_t = Record::number_unsigned_t;
    using number_float_t = Record::number_float_t;
    using string_t = Record::string_t;
    using binary_t = Record::binary_t;

    explicit RestoreHandler(Transaction &tx)
        : m_tx(tx)
    {}

    bool null() { return scalar(Record(nullptr)); }
    bool boolean(bool value) { return scalar(Record(value)); }
    bool number_integer(number_integer_t value) { return scalar(Record(value)); }
    bool number_unsigned(number_unsigned_t value) { return scalar(Record(value)); }
    bool number_float(number_float_t value, const string_t &) { return scalar(Record(value)); }
    bool string(string_t &value) { return scalar(Record(std::move(value))); }
    bool binary(binary_t &) { return fail(RestoreError::NotJson, QStringLiteral("binary value")); }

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

    bool parse_error(std::size_t position, const std::string &, const nlohmann::detail::exception &)
    {
        return fail(RestoreError::NotJson,
                    QStringLiteral("the file is not valid JSON (at byte %1)").arg(position));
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

} // namespace

RestoreResult restoreBackupDocument(Database &db, QIODevice &document)
{
    RestoreResult result;
    DeviceReader reader(document);
    const StoreResult stored = db.transact(backupTables(), [&](Transaction &tx) {
        RestoreHandler handler(tx);
        const bool parsed = Record::sax_parse(DeviceIterator(&reader), DeviceIterator(), &handler);
        if (reader.failed())
            result = {RestoreError::ReadFailed, reader.errorString(), 0};
        else if (!parsed)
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {RestoreError::ReadFailed, file.errorString(), 0};
    return restoreBackupDocument(db, file);
}

} // namespace tessaly
