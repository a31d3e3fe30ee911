/*
 * Keeps searchable text for one book's chapters. build() reads them all, update() only sets a
 * saved record aside, and entries() works the waiting records in before returning the list.
 */
#include "writing/chaptertextindex.h"

#include "store/database.h"
#include "writing/wordcount.h"

#include <algorithm>

namespace tessaly {

ChapterTextIndex::Entry ChapterTextIndex::entryOf(const Record &chapter)
{
    const QString title = textField(chapter, "title");
    return {textField(chapter, "id"), title, textField(chapter, "status"),
            QStringList{title, textField(chapter, "summary"), chapterPlainText(textField(chapter, "content"))}
                .join(QLatin1Char(' '))
                .toLower()};
}

void ChapterTextIndex::build(const Database &db, const QString &bookId)
{
    m_bookId = bookId;
    m_entries.clear();
    // The fresh read replaces records still waiting, which might belong to another book.
    m_saved.clear();
    for (const Record &chapter : db.chaptersOfBook(bookId))
        m_entries.push_back(entryOf(chapter));
    m_current = true;
}

void ChapterTextIndex::update(const Record &chapter)
{
    // Keyed by id, so of several saves between two reads only the last is parsed.
    m_saved.insert(textField(chapter, "id"), chapter);
}

const std::vector<ChapterTextIndex::Entry> &ChapterTextIndex::entries() const
{
    if (m_saved.isEmpty())
        return m_entries;
    // Entries are replaced in place, which keeps the order; a record without an entry is dropped.
    for (Entry &entry : m_entries) {
        const auto saved = m_saved.constFind(entry.id);
        if (saved != m_saved.constEnd())
            entry = entryOf(*saved);
    }
    m_saved.clear();
    return m_entries;
}

} // namespace tessaly
