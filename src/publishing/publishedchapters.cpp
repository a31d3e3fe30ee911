/*
 * Numbers a book's chapters and fetches their stored text, for whole-book exports and for single
 * chapters. ofBook reads only summaries, so callers load each text by id when they need it. A
 * chapter's number is its place in the listing of the whole book, whatever range is asked for.
 */
#include "publishing/publishedchapters.h"

#include "store/database.h"
#include "store/splitrecord.h"
#include "store/tablenames.h"
#include "writing/platformtext.h"

#include <algorithm>

namespace tessaly {

namespace {

// Prefers the separately held text and falls back to the content field of the rest of the record
// when there is none.
QString storedText(const SplitRecord &chapter)
{
    return chapter.text.value_or(textField(chapter.rest, "content"));
}

} // namespace

std::vector<PublishedChapters::Chapter> PublishedChapters::ofBook(const Database &db, const QString &bookId,
                                                                  ChapterRange range)
{
    const std::vector<ChapterSummary> all = ChapterSummary::listOfBook(db, bookId);
    // Clamps the range to the book. With 10 chapters, 3 to 0 gives 3..10 and 8 to 20 gives 8..10,
    // while 5 to 2 gives an empty list.
    const int last = range.last <= 0 ? int(all.size()) : std::min(range.last, int(all.size()));
    std::vector<Chapter> chapters;
    for (int number = std::max(range.first, 1); number <= last; ++number)
        chapters.push_back({number, all[size_t(number - 1)]});
    return chapters;
}

std::optional<QString> PublishedChapters::content(const Database &db, const QString &chapterId)
{
    const std::optional<SplitRecord> chapter =
        SplitRecord::read(db, Tables::chapters, chapterId, QStringLiteral("content"));
    if (!chapter)
        return std::nullopt;
    return storedText(*chapter);
}

std::optional<QString> PublishedChapters::platformText(const Database &db, const QString &chapterId,
                                                       const PublishingOptions &options)
{
    const std::optional<SplitRecord> chapter =
        SplitRecord::read(db, Tables::chapters, chapterId, QStringLiteral("content"));
    if (!chapter)
        return std::nullopt;
    // The record is searched for in its whole book to learn its number, so each call lists all
    // chapters of that book.
    const std::vector<Chapter> chapters = ofBook(db, textField(chapter->rest, "bookId"));
    const auto it = std::find_if(chapters.begin(), chapters.end(),
                                 [&](const Chapter &listed) { return listed.summary.id == chapterId; });
    // A chapter absent from its book's listing is numbered 1 rather than refused.
    const int number = it == chapters.end() ? 1 : it->number;
    return PlatformText::chapterFromHtml(storedText(*chapter), options, number,
                                         textField(chapter->rest, "title"));
}

} // namespace tessaly
