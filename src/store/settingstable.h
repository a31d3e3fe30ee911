#pragma once

#include "store/record.h"
#include "store/storeresult.h"

#include <QString>

namespace tessaly {

class Database;

// Records of the settings table: a key and its value as JSON text.
class SettingsTable final
{
public:
    // The stored object laid over defaults, one level deep (stored fields win). An absent record,
    // or a value that does not parse as a JSON object, reads as defaults.
    static Record readSetting(const Database &db, const QString &key, const Record &defaults);
    // The raw parsed value (any JSON), or a discarded value when absent or unreadable.
    static Record readValue(const Database &db, const QString &key);
    // Replaces the record of key with value as JSON text and updatedAt = now.
    static StoreResult writeSetting(Database &db, const QString &key, const Record &value);
};

} // namespace tessaly
