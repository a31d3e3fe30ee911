#pragma once

#include "settings/publishingoptions.h"
#include "store/chaptersummary.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

// Chapters first..last of a book, counted from 1; last 0 means to the end.
struct ChapterRange
{
    int first = 1;
    int last = 0;
};

// The chapters of a book as they are published: a range of them, and each one's stored text as
// platforms expect it.
class PublishedChapters final
{
public:
    struct Chapter
    {
        int number = 0; // its place in the book, counted from 1
        ChapterSummary summary;
    };

    static std::vector<Chapter> ofBook(const Database &db, const QString &bookId, ChapterRange range = {});
    // The stored text of a chapter; empty when the chapter cannot be read.
    static std::optional<QString> content(const Database &db, const QString &chapterId);
    // Nothing when there is no such chapter.
    static std::optional<QString> platformText(const Database &db, const QString &chapterId,
                                               const PublishingOptions &options);
};

} // namespace tessaly
