#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace tessaly {

class Database;

// The filter chips of the shelf, in their order.
enum class ShelfFilter { All, Ongoing, Completed, Planning, Hiatus };
inline constexpr std::array<ShelfFilter, 5> kShelfFilters{ShelfFilter::All, ShelfFilter::Ongoing,
                                                          ShelfFilter::Completed, ShelfFilter::Planning,
                                                          ShelfFilter::Hiatus};

// What a book card shows, with the figures summed over the book's chapters.
struct ShelfBook
{
    QString id;
    QString title;
    QString seriesId;
    QString seriesName; // empty when the series is missing or unnamed
    QString genre;
    QString status;
    QString category;
    QString themeColor;
    QString coverAssetId;
    // createdAt of the cover asset: tells a replaced picture from the cached one. Empty when the
    // book has no cover or its asset is missing.
    QString coverVersion;
    QString updatedAt;
    qint64 chapterCount = 0;
    qint64 wordTotal = 0;

    bool hasCover() const { return !coverVersion.isEmpty(); }
};

struct ShelfSeries
{
    QString id;
    QString name;
};

bool passesFilter(const QString &status, ShelfFilter filter);
// Search text is trimmed and lower-cased; it must occur in "title genre seriesName".
bool matchesSearch(const ShelfBook &book, const QString &search);

// Every book and series of the workspace, newest change first, read with aggregate queries so
// that no chapter or picture is parsed.
class Shelf final
{
public:
    static Shelf read(const Database &db);

    const std::vector<ShelfBook> &books() const { return m_books; }
    const std::vector<ShelfSeries> &series() const { return m_series; }

    // The books whose seriesId is the series.
    int booksIn(const QString &seriesId) const;
    // The books a chip lets pass, ignoring the search.
    int countFor(ShelfFilter filter) const;
    std::vector<ShelfBook> visible(ShelfFilter filter, const QString &search) const;

private:
    std::vector<ShelfBook> m_books;
    std::vector<ShelfSeries> m_series;
};

} // namespace tessaly
