/*
 * Keeps an in-memory list of one owner's records in step with a table. A LiveQuery on that table
 * calls read(), which rebuilds the list and emits changed(). put() and remove() write through
 * writeAndReread(), whereas edit() replaces the one record in memory and emits nothing. Until
 * setOwner() is given an id, the list stays empty.
 */
#include "storybible/ownedrecords.h"

#include "app/ownwrite.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/livequery.h"

#include <algorithm>

namespace tessaly {

OwnedRecords::OwnedRecords(Database &db, Config config, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_config(std::move(config))
{
    // Filling in the default here lets remove() call the function without testing it. The table
    // name is captured by value, so the function does not depend on this object.
    if (!m_config.remove) {
        m_config.remove = [table = m_config.table](Database &store, const QString &, const QString &id) {
            return Deletions::deleteRecord(store, table, id);
        };
    }
    m_query = new LiveQuery(
        db, {m_config.table}, [this] { read(); }, this);
}

OwnedRecords::~OwnedRecords() = default;

void OwnedRecords::setOwner(const QString &ownerId)
{
    if (ownerId == m_owner)
        return;
    m_owner = ownerId;
    m_query->refresh();
}

void OwnedRecords::read()
{
    m_records.clear();
    // An empty owner skips the database, but changed() is still emitted below so that listeners
    // clear their rows.
    if (!m_owner.isEmpty()) {
        for (Record &record : m_db.where(m_config.table, m_config.ownerField, toUtf8(m_owner)))
            if (!m_config.belongs || m_config.belongs(record))
                m_records.push_back(std::move(record));
    }
    Q_EMIT changed();
}

StoreResult OwnedRecords::put(Record record)
{
    if (m_config.stamped)
        record["updatedAt"] = toUtf8(Clock::nowIso());
    return writeAndReread(*m_query, [&] { return m_db.put(m_config.table, record); });
}

StoreResult OwnedRecords::edit(const QString &id, const std::function<void(Record &)> &change)
{
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [&id](const Record &record) { return textField(record, "id") == id; });
    if (found == m_records.end())
        return {StoreError::InvalidRecord, QStringLiteral("no such record")};
    // The change is tried on a copy, so a failed write leaves the list as it was and the two
    // versions can be compared.
    Record changed = *found;
    change(changed);
    // An edit that alters nothing succeeds without a write. The test must come before the stamp,
    // since a new updatedAt would make the records differ.
    if (changed == *found)
        return {};
    if (m_config.stamped)
        changed["updatedAt"] = toUtf8(Clock::nowIso());
    StoreResult result;
    {
        // The guard covers just the put, marking it as this query's own write.
        const LiveQuery::OwnWrite own(*m_query);
        result = m_db.put(m_config.table, changed);
    }
    // found points into m_records, which read() clears, so no reread may run between the lookup
    // and this assignment.
    if (result.ok())
        *found = std::move(changed);
    return result;
}

Deletions::Deleted OwnedRecords::remove(const QString &id)
{
    Deletions::Deleted deleted;
    // The callback can hand back just a StoreResult, so the whole Deleted, snapshot included, is
    // carried out through the captured variable. Its result is then replaced by the one
    // writeAndReread() returned.
    const StoreResult result = writeAndReread(*m_query, [&] {
        deleted = m_config.remove(m_db, m_owner, id);
        return deleted.result;
    });
    deleted.result = result;
    return deleted;
}

} // namespace tessaly
