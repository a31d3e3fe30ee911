/*
 * Gathers the figures of the home page in one pass through read(), with a small query function for
 * each part. Book count, streak, projects and deadlines cover the whole workspace, while the next
 * chapter and the chapter count need a current book. The lists stop at listedBooks rows, so the
 * words of at most that many books are summed for them.
 */
#include "progress/homefigures.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/readquery.h"
#include "store/writingfigures.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

constexpr double wordsPerMinute = 18;

// No value means that the book does not exist; a book without a title gives an empty string.
// read() relies on this difference.
std::optional<QString> titleOf(const Database &db, const QString &bookId)
{
    ReadQuery query(db, "SELECT coalesce(title, '') FROM books WHERE key = ?", {bookId});
    if (!query.next())
        return std::nullopt;
    return query.text(0);
}

std::optional<HomeNextChapter> nextChapterOf(const Database &db, const QString &bookId)
{
    // The coalesce keeps chapters whose status is null: NULL <> 'done' is not true in SQL, so they
    // would drop out. createdAt and key settle equal sortOrder values, so the choice is stable.
    ReadQuery query(db,
                    "SELECT key, coalesce(title, ''), sortOrder FROM chapters "
                    "WHERE bookId = ? AND coalesce(status, '') <> 'done' "
                    "ORDER BY sortOrder, createdAt, key LIMIT 1",
                    {bookId});
    if (!query.next())
        return std::nullopt;
    HomeNextChapter next{query.text(0), query.text(1), query.integer(2), {}};
    // Read separately, so that the JSON document is opened for the one chosen chapter and not for
    // every candidate.
    ReadQuery summary(db, "SELECT coalesce(json_extract(doc, '$.summary'), '') FROM chapters WHERE key = ?",
                      {next.id});
    if (summary.next())
        next.summary = summary.text(0);
    return next;
}

// The first books in id order, with their words and goals.
std::vector<HomeBookSummary> projectsOf(const Database &db)
{
    std::vector<HomeBookSummary> books;
    // The left join keeps books that have no projects row; their target then reads as 0 and goes
    // through goalOf() like any other.
    ReadQuery query(db,
                    "SELECT b.key, coalesce(b.title, ''), coalesce(json_extract(b.doc, '$.themeColor'), ''), "
                    "coalesce(json_extract(p.doc, '$.targetWordCount'), 0) "
                    "FROM books b LEFT JOIN projects p ON p.key = b.key ORDER BY b.key LIMIT ?",
                    {HomeFigures::listedBooks});
    while (query.next()) {
        HomeBookSummary book{query.text(0), query.text(1), query.text(2), 0, 0};
        book.words = WritingFigures::bookWords(db, book.bookId);
        const qint64 goal = ProgressCardFigures::goalOf(query.integer(3));
        // With a goal of 10000, 2500 words give 25, and 12000 words give 120, which is cut to 100.
        book.progress = std::clamp(double(book.words) / double(goal) * 100.0, 0.0, 100.0);
        books.push_back(std::move(book));
    }
    return books;
}

std::vector<HomeDeadline> deadlinesOf(const Database &db)
{
    std::vector<HomeDeadline> deadlines;
    // The inner join and the filter apply before the limit, so books without a deadline take up
    // none of the places. Rows come in book id order.
    ReadQuery query(db,
                    "SELECT b.key, coalesce(b.title, ''), coalesce(json_extract(b.doc, '$.themeColor'), ''), "
                    "p.deadline FROM books b JOIN projects p ON p.key = b.key "
                    "WHERE p.deadline IS NOT NULL AND p.deadline <> '' ORDER BY b.key LIMIT ?",
                    {HomeFigures::listedBooks});
    while (query.next())
        deadlines.push_back({query.text(0), query.text(1), query.text(2), query.text(3)});
    return deadlines;
}

qint64 bookCountOf(const Database &db)
{
    ReadQuery query(db, "SELECT count(*) FROM books");
    return query.next() ? query.integer(0) : 0;
}

} // namespace

int HomeFigures::writingMinutesOf(qint64 words)
{
    // Rounds to the nearest minute, halves upwards: 100 words give 5.56 and so 6, 9 words give 0.5
    // and so 1, 8 words give 0.
    return int(std::lround(double(words) / wordsPerMinute));
}

HomeFigures HomeFigures::read(const Database &db, const std::optional<QString> &bookId,
                              const QDateTime &weekStart)
{
    HomeFigures figures;
    db.readTogether([&] {
        figures.bookCount = bookCountOf(db);
        // An id whose book no longer exists counts as no current book: the title stays unset, the
        // card is computed without a book, and the next chapter and chapter count keep their
        // defaults. The test is on the optional, not on the text, so an untitled book still
        // counts.
        const std::optional<QString> current = bookId ? titleOf(db, *bookId) : std::nullopt;
        const std::optional<QString> book = current ? bookId : std::nullopt;
        figures.currentTitle = current;
        figures.card = ProgressCardFigures::compute(db, book, weekStart);
        figures.streak =
            WritingFigures::currentStreak(db, WritingFigures::DayRule::Home, std::nullopt, Clock::todayKey());
        if (book) {
            figures.next = nextChapterOf(db, *book);
            figures.chapterCount = WritingFigures::chapterCount(db, *book);
        }
        figures.projects = projectsOf(db);
        figures.deadlines = deadlinesOf(db);
        return true;
    });
    return figures;
}

} // namespace tessaly
