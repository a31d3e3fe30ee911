/*
 * Loads series and books into memory and answers filters, searches and counts from there. Reading
 * takes the series first, then the writing totals and asset versions, and joins them to the book
 * rows by id. The later calls work on the loaded lists alone, so they show database changes only
 * after another read. Both lists run from the most recently updated to the oldest.
 */
#include "library/shelf.h"

#include "store/database.h"
#include "store/readquery.h"
#include "store/writingfigures.h"

#include <algorithm>

namespace tessaly {

namespace {

// createdAt of every asset by id; the pictures themselves stay unread.
QHash<QString, QString> assetVersions(const Database &db)
{
    QHash<QString, QString> versions;
    ReadQuery statement(db, "SELECT key, createdAt FROM assets");
    while (statement.next()) {
        const QString createdAt = statement.text(1);
        // A version must never be empty: that would read as "no cover".
        versions.insert(statement.text(0), createdAt.isEmpty() ? QStringLiteral("-") : createdAt);
    }
    return versions;
}

} // namespace

// The stored status behind Planning is "draft". Hiatus matches no book, and a book with a status
// not named here appears only under All.
bool passesFilter(const QString &status, ShelfFilter filter)
{
    switch (filter) {
    case ShelfFilter::All:
        return true;
    case ShelfFilter::Ongoing:
        return status == QLatin1String("ongoing");
    case ShelfFilter::Completed:
        return status == QLatin1String("completed");
    case ShelfFilter::Planning:
        return status == QLatin1String("draft");
    case ShelfFilter::Hiatus:
        return false;
    }
    return false;
}

bool matchesSearch(const ShelfBook &book, const QString &search)
{
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty())
        return true;
    // The search is one substring over the joined fields, not a set of words. With title "Red
    // Moon" and genre "Mystery", "moon mys" matches across the space but "moon red" doesn't.
    const QString haystack =
        (book.title + QLatin1Char(' ') + book.genre + QLatin1Char(' ') + book.seriesName).toLower();
    return haystack.contains(needle);
}

Shelf Shelf::read(const Database &db)
{
    Shelf shelf;
    QHash<QString, QString> seriesNames;
    {
        ReadQuery statement(db, "SELECT key, name FROM series ORDER BY updatedAt DESC");
        while (statement.next()) {
            ShelfSeries series{statement.text(0), statement.text(1)};
            // The map takes its copies before the series is moved into the list; after the move
            // its strings can't be relied on.
            seriesNames.insert(series.id, series.name);
            shelf.m_series.push_back(std::move(series));
        }
    }

    // Totals and versions are each fetched once for all books, which avoids further queries for
    // every row.
    const QHash<QString, WritingFigures::BookTotals> figures = WritingFigures::totalsByBook(db);
    const QHash<QString, QString> versions = assetVersions(db);
    // The three fields that are no columns come straight from the document; absent ones read as
    // the record defaults.
    ReadQuery statement(db, "SELECT key, title, seriesId, status, category, updatedAt, "
                            "json_extract(doc, '$.genre'), json_extract(doc, '$.themeColor'), "
                            "json_extract(doc, '$.coverAssetId') FROM books ORDER BY updatedAt DESC");
    // Only a NULL column gets the fallback; a stored empty string stays empty.
    auto textOr = [&statement](int column, const QString &fallback) {
        return statement.isNull(column) ? fallback : statement.text(column);
    };
    while (statement.next()) {
        ShelfBook book;
        book.id = statement.text(0);
        book.title = statement.text(1);
        book.seriesId = statement.text(2);
        // A series id that isn't in the map gives an empty name, and the book is still listed.
        book.seriesName = seriesNames.value(book.seriesId);
        book.status = textOr(3, QStringLiteral("draft"));
        book.category = textOr(4, QStringLiteral("novel"));
        book.updatedAt = statement.text(5);
        book.genre = statement.text(6);
        book.themeColor = textOr(7, QStringLiteral("#c66b4f"));
        book.coverAssetId = statement.text(8);
        // A cover id whose asset is gone also ends with an empty version, so it reads the same as
        // a book without a cover.
        book.coverVersion = book.coverAssetId.isEmpty() ? QString() : versions.value(book.coverAssetId);
        // A book without figures gets default totals from the lookup.
        const WritingFigures::BookTotals chapters = figures.value(book.id);
        book.chapterCount = chapters.chapters;
        book.wordTotal = chapters.words;
        shelf.m_books.push_back(std::move(book));
    }
    return shelf;
}

int Shelf::booksIn(const QString &seriesId) const
{
    // An empty id counts the books that belong to no series.
    return int(std::ranges::count(m_books, seriesId, &ShelfBook::seriesId));
}

int Shelf::countFor(ShelfFilter filter) const
{
    // The search text plays no part here, so this count can be higher than the number of books
    // visible() returns for the same filter.
    return int(std::count_if(m_books.begin(), m_books.end(),
                             [filter](const ShelfBook &book) { return passesFilter(book.status, filter); }));
}

std::vector<ShelfBook> Shelf::visible(ShelfFilter filter, const QString &search) const
{
    // Returns copies in shelf order, which stay valid independently of the shelf.
    std::vector<ShelfBook> books;
    for (const ShelfBook &book : m_books) {
        if (passesFilter(book.status, filter) && matchesSearch(book, search))
            books.push_back(book);
    }
    return books;
}

} // namespace tessaly
