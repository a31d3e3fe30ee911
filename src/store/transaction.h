#pragma once

#include "store/record.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <span>
#include <string_view>
#include <vector>

namespace tessaly {

class Database;

// The writes of one Database::transact call. Each write throws StoreFailure on error, which
// rolls the whole transaction back. Reads go through the Database itself and see the writes made
// so far.
class Transaction final
{
public:
    Transaction(Database &db, const QStringList &tables);
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    Database &db() { return m_db; }

    void put(const QString &table, const Record &record);
    void insert(const QString &table, const Record &record);
    // Inserts a record already serialised as serializeRecord writes it, for bulk loads that have
    // its text at hand: fields holds at least its column fields, key its key.
    void insertDocument(const QString &table, const QString &key, const Record &fields,
                        std::string_view document);
    void remove(const QString &table, const QString &key);
    void putMany(const QString &table, const std::vector<Record> &records);
    void removeMany(const QString &table, const QStringList &keys);
    void clear(const QString &table);

    const QSet<QString> &writtenTables() const { return m_written; }

private:
    void write(const QString &table, std::span<const Record> records, bool insertOnly);
    void checkTable(const QString &table);

    Database &m_db;
    QStringList m_tables;
    QSet<QString> m_written;
};

} // namespace tessaly
