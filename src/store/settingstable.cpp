/*
 * Keeps each setting as a database record whose value field is itself JSON serialised to a string,
 * so reading takes two steps: fetch the record, then parse the string inside it. readSetting
 * builds on readValue and turns its failures into the caller's defaults.
 */
#include "store/settingstable.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"

namespace tessaly {

Record SettingsTable::readValue(const Database &db, const QString &key)
{
    const std::optional<Record> record = db.get(Tables::settings, key);
    if (!record)
        return Record(Record::value_t::discarded);
    const auto value = record->find("value");
    if (value == record->end() || !value->is_string())
        return Record(Record::value_t::discarded);
    // With exceptions off, malformed text gives a discarded value instead of a throw, and
    // readSetting then rejects it as not an object.
    return Record::parse(value->get_ref<const std::string &>(), nullptr, false);
}

Record SettingsTable::readSetting(const Database &db, const QString &key, const Record &defaults)
{
    const Record stored = readValue(db, key);
    if (!stored.is_object())
        return defaults;
    Record merged = defaults;
    // Defaults {a:1, b:{c:2}} with stored {b:{d:3}} give {a:1, b:{d:3}}: a nested object is
    // replaced whole.
    for (const auto &[field, value] : stored.items())
        merged[field] = value;
    return merged;
}

StoreResult SettingsTable::writeSetting(Database &db, const QString &key, const Record &value)
{
    Record record = Record::object();
    record["key"] = toUtf8(key);
    record["value"] = serializeRecord(value);
    record["updatedAt"] = toUtf8(Clock::nowIso());
    return db.put(Tables::settings, record);
}

} // namespace tessaly
