#pragma once

#include "store/deletions.h"
#include "store/record.h"
#include "store/storeresult.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

namespace tessaly {

class Database;
class LiveQuery;

// The records of one table that belong to one owner (a character's abilities, items or pictures;
// a book's relations), read on their own so that a write elsewhere does not read them again. A change made
// through edit() updates the one record in place and tells nobody: the field that made it already shows it,
// and a row being typed in is never rebuilt under the cursor.
class OwnedRecords final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OwnedRecords)

public:
    struct Config
    {
        QString table;
        QString ownerField;
        // Which of the owner's records belong here; all when empty.
        std::function<bool(const Record &)> belongs = {};
        // Writes set updatedAt.
        bool stamped = true;
        // Deletes a record with what goes with it; by default the record alone.
        std::function<Deletions::Deleted(Database &db, const QString &ownerId, const QString &id)> remove =
            {};
    };

    OwnedRecords(Database &db, Config config, QObject *parent = nullptr);
    ~OwnedRecords() override;

    LiveQuery *query() const { return m_query; }
    // An empty owner has no records.
    void setOwner(const QString &ownerId);

    // In id order.
    const std::vector<Record> &records() const { return m_records; }

    // Stores a new or changed record and reads the records again.
    StoreResult put(Record record);
    StoreResult edit(const QString &id, const std::function<void(Record &)> &change);
    // Deletions::restore() puts the snapshot back; the read follows as for any other writer.
    Deletions::Deleted remove(const QString &id);

Q_SIGNALS:
    // Records came, went, or were changed by another writer.
    void changed();

private:
    void read();

    Database &m_db;
    Config m_config;
    QString m_owner;
    std::vector<Record> m_records;
    LiveQuery *m_query = nullptr;
};

} // namespace tessaly
