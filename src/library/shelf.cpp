#include "library/shelf.h"

#include "store/database.h"
#include "store/record.h"
#include "store/recorddefaults.h"

#include <algorithm>

namespace tessaly {

namespace {

struct ChapterFigures
{
    qint64 count = 0;
    qint64 words = 0;
};

// Chapter counts and word totals per book, from the covering chapter index.
QHash<QString, ChapterFigures> chapterFigures(const Database &db)
{
    QHash<QString, ChapterFigures> figures;
    const auto rows = db.select(
        QStringLiteral("SELECT bookId, count(*), coalesce(sum(wordCount), 0) FROM chapters GROUP BY bookId"));
    for (const QVariantList &row : rows)
        figures.insert(row.at(0).toString(), {row.at(1).toLongLong(), row.at(2).toLongLong()});
    return figures;
}

// createdAt of every asset by id; the pictures themselves stay unread.
QHash<QString, QString> assetVersions(const Database &db)
{
    QHash<QString, QString> versions;
    const auto rows = db.select(QStringLiteral("SELECT key, createdAt FROM assets"));
    for (const QVariantList &row : rows) {
        const QString createdAt = row.at(1).toString();
        // A version must never be empty: that would read as "no cover".
        versions.insert(row.at(0).toString(), createdAt.isEmpty() ? QStringLiteral("-") : createdAt);
    }
    return versions;
}

} // namespace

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
    const QString haystack =
        (book.title + QLatin1Char(' ') + book.genre + QLatin1Char(' ') + book.seriesName).toLower();
    return haystack.contains(needle);
}

Shelf Shelf::read(const Database &db)
{
    Shelf shelf;
    QHash<QString, QString> seriesNames;
    for (const Record &stored : db.newestFirst(QStringLiteral("series"), QStringLiteral("updatedAt"))) {
        ShelfSeries series{textField(stored, "id"), textField(stored, "name")};
        seriesNames.insert(series.id, series.name);
        shelf.m_series.push_back(std::move(series));
    }

    const QHash<QString, ChapterFigures> figures = chapterFigures(db);
    const QHash<QString, QString> versions = assetVersions(db);
    const auto stored = db.newestFirst(QStringLiteral("books"), QStringLiteral("updatedAt"));
    shelf.m_books.reserve(stored.size());
    for (const Record &raw : stored) {
        const Record record = RecordDefaults::withDefaults(QStringLiteral("books"), raw);
        ShelfBook book;
        book.id = textField(record, "id");
        book.title = textField(record, "title");
        book.seriesId = textField(record, "seriesId");
        book.seriesName = seriesNames.value(book.seriesId);
        book.genre = textField(record, "genre");
        book.status = textField(record, "status");
        book.category = textField(record, "category");
        book.themeColor = textField(record, "themeColor");
        book.coverAssetId = textField(record, "coverAssetId");
        book.coverVersion = book.coverAssetId.isEmpty() ? QString() : versions.value(book.coverAssetId);
        book.updatedAt = textField(record, "updatedAt");
        const ChapterFigures chapters = figures.value(book.id);
        book.chapterCount = chapters.count;
        book.wordTotal = chapters.words;
        shelf.m_books.push_back(std::move(book));
    }
    return shelf;
}

int Shelf::countFor(ShelfFilter filter) const
{
    return int(std::count_if(m_books.begin(), m_books.end(),
                             [filter](const ShelfBook &book) { return passesFilter(book.status, filter); }));
}

std::vector<ShelfBook> Shelf::visible(ShelfFilter filter, const QString &search) const
{
    std::vector<ShelfBook> books;
    for (const ShelfBook &book : m_books) {
        if (passesFilter(book.status, filter) && matchesSearch(book, search))
            books.push_back(book);
    }
    return books;
}

} // namespace tessaly
