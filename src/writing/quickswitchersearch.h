#pragma once

#include "store/record.h"
#include "writing/chaptertextindex.h"

#include <QString>

#include <vector>

namespace tessaly {

class Database;

// What the quick switcher finds for a query: chapters (title, summary and plain text, from the
// index), characters and notes of the book whose text contains the trimmed, lower-cased query,
// up to eight of each, in their list order.
struct QuickSwitcherSearch
{
    static constexpr size_t perKind = 8;

    std::vector<ChapterTextIndex::Entry> chapters;
    std::vector<Record> characters;
    std::vector<Record> notes;

    bool isEmpty() const { return chapters.empty() && characters.empty() && notes.empty(); }
    static QuickSwitcherSearch run(const Database &db, const ChapterTextIndex &chapters,
                                   const QString &bookId, const QString &query);
};

} // namespace tessaly
