#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace tessaly {

class Database;

// The records of a table whose stored document is not a JSON object: damage SQLite's own check
// does not see, which the store's readers skip. Named "table/key". With a field, only those whose
// column of that field (filled when the record was last written whole) holds value.
QStringList unreadableRecords(const Database &db, const QString &table, const QString &field = {},
                              const QVariant &value = {});

} // namespace tessaly
