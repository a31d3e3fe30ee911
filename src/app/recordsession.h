#pragma once

#include "store/deletions.h"
#include "store/record.h"
#include "store/storeresult.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tessaly {

class Database;
class LiveQuery;

// The records of one table that belong to the current book, as a list shows them, with the
// selection, creating and deleting. Rows hold the id and the list's fields only: the rest of each
// record stays in the store (an editor reads its one record whole). Results are returned, never
// shown: the view tells the author.
class RecordSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordSession)

public:
    struct Config
    {
        QString table;
        // The fields each row holds besides "id".
        QStringList listFields = {};
        QString bookField = QStringLiteral("bookId");
        // The records create() stores in one transaction; the first is the new row.
        std::function<Deletions::Snapshot(const QString &bookId)> newRecords = {};
        // Deletes a record with whatever goes with it; by default the record alone.
        std::function<Deletions::Deleted(Database &db, const QString &id)> remove = {};
        // Whether a listed row goes before another; by default the listed rows stay in id order.
        std::function<bool(const Record &, const Record &)> listOrder = {};
        // Whether a row is always selected (the first when none is, the next after a deletion);
        // off, the selection is only ever the author's choice and may be empty.
        bool selectsFirst = true;
    };
    struct Created
    {
        StoreResult result;
        QString id; // the new row, selected; empty when nothing was stored
    };
    struct Removed
    {
        StoreResult result;
        Deletions::Snapshot before; // what restore() puts back
    };
    // Asked before the selection moves; false keeps it where it is.
    using Guard = std::function<bool()>;

    RecordSession(Database &db, Config config, QObject *parent = nullptr);
    ~RecordSession() override;

    // The list's read, for the view to put to sleep while hidden.
    LiveQuery *query() const { return m_query; }
    void setBook(const std::optional<QString> &bookId);
    std::optional<QString> bookId() const { return m_bookId; }

    // Every row of the book in id order, and those passing the filter in the list's order.
    const std::vector<Record> &rows() const { return m_rows; }
    const std::vector<Record> &listed() const { return m_listed; }
    const Record *row(const QString &id) const;
    // An empty filter lets every row pass.
    void setFilter(std::function<bool(const Record &)> passes);

    QString selectedId() const { return m_selected; }
    void setGuard(Guard guard) { m_guard = std::move(guard); }
    // Moves the selection to a row of the book; false when the guard refused or there is no such row.
    bool select(const QString &id);

    // A record of the list written by its owner (a working copy's save): its row shows it without a
    // read of the table again.
    void showStored(const Record &record);

    Created create();
    // Stores records the caller made (the first of each group is a row); selects nothing.
    StoreResult createMany(const Deletions::Snapshot &records);
    // The next listed row (else the one before) is selected when the selected row goes.
    Removed remove(const QString &id);
    // Puts deleted records back and selects the row again.
    StoreResult restore(const Deletions::Snapshot &before, const QString &id);

Q_SIGNALS:
    // The rows or the listed rows changed.
    void rowsChanged();
    void selectionChanged();

private:
    void read();
    void arrange();
    void setSelected(const QString &id);

    Database &m_db;
    Config m_config;
    std::optional<QString> m_bookId;
    std::function<bool(const Record &)> m_passes;
    std::vector<Record> m_rows;
    std::vector<Record> m_listed;
    QString m_selected;
    Guard m_guard;
    LiveQuery *m_query = nullptr;
};

} // namespace tessaly
