#pragma once

#include "store/record.h"

#include <QHash>
#include <QString>

#include <vector>

namespace tessaly {

class Database;

// The quick switcher's view of a book's chapters: the title, summary and plain text of each,
// lower-cased, in chapter order. Parsing every chapter once per keystroke would stall a long
// book, so the text is taken once; a save replaces its chapter's entry from what it stored (taken
// apart when the index is next read, not while the author waits for the save), and any other
// change to the chapters marks the index stale until the next build.
class ChapterTextIndex final
{
public:
    struct Entry
    {
        QString id;
        QString title;
        QString status;
        QString searchText; // title, summary and plain text joined by spaces, lower-cased
    };

    bool isCurrent(const QString &bookId) const { return m_current && m_bookId == bookId; }
    void build(const Database &db, const QString &bookId);
    // A stored chapter of the indexed book; others are ignored.
    void update(const Record &chapter);
    void markStale() { m_current = false; }
    const std::vector<Entry> &entries() const;

private:
    static Entry entryOf(const Record &chapter);

    QString m_bookId;
    mutable std::vector<Entry> m_entries;
    // Stored chapters whose entries are not yet replaced, by id.
    mutable QHash<QString, Record> m_saved;
    bool m_current = false;
};

} // namespace tessaly
