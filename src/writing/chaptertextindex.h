#pragma once

#include "store/record.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

namespace tessaly {

class BackgroundConnection;
class Database;

// The quick switcher's view of a book's chapters: the title, summary and plain text of each,
// lower-cased, in chapter order. Taking a long book apart costs seconds, so request() builds it
// off the interface thread on a background connection of its own; until that build lands, the entries are
// the titles it was given, and built() says when the text is in. A save replaces its chapter's
// entry from what it stored (taken apart when the index is next read, not while the author waits
// for the save); any other change to the chapters marks the index stale, and the next request
// builds it anew while the old entries still answer.
class ChapterTextIndex final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChapterTextIndex)

public:
    struct Entry
    {
        QString id;
        QString title;
        QString status;
        QString searchText; // title, summary and plain text joined by spaces, lower-cased
    };

    explicit ChapterTextIndex(QObject *parent = nullptr);
    ~ChapterTextIndex() override;

    bool isCurrent(const QString &bookId) const { return m_current && m_bookId == bookId; }
    // Builds the book's index here and now.
    void build(const Database &db, const QString &bookId);
    // Starts building the book's index unless it is current or on its way; titles answer for the
    // chapters meanwhile when the index holds another book. A database without a file is read
    // here and now.
    void request(const Database &db, const QString &bookId, std::vector<Entry> titles);
    bool isBuilding() const { return m_building; }
    // A stored chapter of the indexed book; others are ignored.
    void update(const Record &chapter);
    void markStale() { m_current = false; }
    const std::vector<Entry> &entries() const;

    // The work itself, on any thread that owns db.
    static std::vector<Entry> read(const Database &db, const QString &bookId);

Q_SIGNALS:
    // The text of the requested book is in.
    void built();

private:
    struct Saved
    {
        Record chapter;
        quint64 sequence = 0;
    };

    static Entry entryOf(const Record &chapter);
    void take(quint64 generation, quint64 startedAfter, std::vector<Entry> entries);

    std::unique_ptr<BackgroundConnection> m_connection; // made at the first build from a file
    QString m_bookId;
    mutable std::vector<Entry> m_entries;
    // Stored chapters whose entries are not yet replaced, by id, numbered in the order they came.
    mutable QHash<QString, Saved> m_saved;
    quint64 m_saves = 0;
    // The newest build asked for, read by the background thread to skip older ones.
    std::shared_ptr<std::atomic<quint64>> m_generation = std::make_shared<std::atomic<quint64>>(0);
    bool m_current = false;
    bool m_building = false;
};

} // namespace tessaly
