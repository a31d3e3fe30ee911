// The library's shelf reads over a large workspace against raw SQLite reading the same rows.
#include "library/coverfile.h"
#include "library/shelf.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/statement.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include "medianreporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

using namespace tessaly;

namespace {

constexpr int kBooks = 500;
// Shared out evenly, 50,000 / 500 = 100 chapters a book.
constexpr int kChapters = 50000;

// A JPEG of about 60 KB, the size of a typical cover after a phone camera's export.
CoverFile coverPicture()
{
    QImage image(600, 800, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Each channel wraps at 256 at its own pace, which gives the JPEG detail to encode; a flat
        // colour would shrink to far less. Pixel (100, 50) becomes red 238, green 150, blue 86.
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 3) % 256, (x ^ y) % 256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    CoverFile cover;
    cover.name = QStringLiteral("cover.jpg");
    cover.mimeType = QStringLiteral("image/jpeg");
    // Base64 turns every 3 bytes into 4 characters, so the stored text is about a third larger
    // than the JPEG.
    cover.dataUrl = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
    return cover;
}

// 500 books in 50 series, each with a cover, and 50,000 chapters of some text.
struct BigLibrary
{
    // Declared before the database so that it is destroyed after it: the folder must outlast the
    // file opened inside it.
    QTemporaryDir dir;
    Database db;

    BigLibrary()
    {
        db.open(dir.filePath(QStringLiteral("TessalyDb.sqlite")));
        const CoverFile cover = coverPicture();
        std::vector<Record> series, books, assets, chapters;
        // One series for every ten books. The book count must stay a multiple of 10, because book
        // b looks up series b / 10: book 499 uses series 49, the last one.
        for (int s = 0; s < kBooks / 10; ++s) {
            Record record = RecordDefaults::series();
            record["name"] = "系列 " + std::to_string(s);
            series.push_back(record);
        }
        const std::string text(1500, 'x');
        for (int b = 0; b < kBooks; ++b) {
            Record book = RecordDefaults::book(textField(series[size_t(b / 10)], "id"));
            book["title"] = "書 " + std::to_string(b);
            // Genre alternates and every third book is a draft, giving 250 books of each genre,
            // 167 drafts and 333 ongoing.
            book["genre"] = b % 2 ? "仙俠" : "urban";
            book["status"] = b % 3 ? "ongoing" : "draft";
            // The id is made first because the book and its asset record both need it: the book
            // points to the asset, and the asset is given the book's id.
            const QString assetId = newRecordId();
            book["coverAssetId"] = toUtf8(assetId);
            assets.push_back(coverAssetRecord(assetId, textField(book, "id"), cover));
            for (int c = 0; c < kChapters / kBooks; ++c) {
                Record chapter = RecordDefaults::chapter(textField(book, "id"), c);
                chapter["content"] = "<p>" + text + "</p>";
                // Counts differ within a book, from 1500 to 1599, so each book's chapters sum to
                // 154,950.
                chapter["wordCount"] = 1500 + c;
                chapters.push_back(std::move(chapter));
            }
            // Moved only after the chapters are made, since they read the book's id.
            books.push_back(std::move(book));
        }
        db.putMany(QStringLiteral("series"), series);
        db.putMany(QStringLiteral("books"), books);
        db.putMany(QStringLiteral("assets"), assets);
        db.putMany(QStringLiteral("chapters"), chapters);
    }
};

BigLibrary &library()
{
    // Built on the first call and then shared, as filling it is far too slow to repeat for each
    // benchmark. Callers fetch it before their timing loop, so the build is not measured. They
    // must only read from it, or later results would depend on which benchmarks ran before.
    static BigLibrary big;
    return big;
}

void ShelfRead(benchmark::State &state)
{
    Database &db = library().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(Shelf::read(db));
}

void ShelfFilterAndSearch(benchmark::State &state)
{
    // Read once outside the loop, so only counting and searching a loaded shelf are timed.
    const Shelf shelf = Shelf::read(library().db);
    for (auto _ : state) {
        int counts = 0;
        for (ShelfFilter filter : kShelfFilters)
            counts += shelf.countFor(filter);
        benchmark::DoNotOptimize(counts);
        // The search text occurs in the names of series 4 and 40 to 49, which hold 110 books.
        benchmark::DoNotOptimize(shelf.visible(ShelfFilter::Ongoing, QStringLiteral("系列 4")));
    }
}

// The same rows with no record handling: book and series fields, chapter sums, asset versions.
void RawShelfRows(benchmark::State &state)
{
    // Uses the same connection as the shelf read, so both work on the same open database.
    sqlite3 *db = library().db.handle();
    const char *const queries[] = {"SELECT key, title, seriesId, status, category, updatedAt, "
                                   "json_extract(doc, '$.genre'), json_extract(doc, '$.themeColor'), "
                                   "json_extract(doc, '$.coverAssetId') FROM books ORDER BY updatedAt DESC",
                                   "SELECT key, name FROM series ORDER BY updatedAt DESC",
                                   "SELECT bookId, count(*), sum(wordCount) FROM chapters GROUP BY bookId",
                                   "SELECT key, createdAt FROM assets"};
    for (auto _ : state) {
        size_t bytes = 0;
        for (const char *sql : queries) {
            // Preparing the statement is part of the measured time, once per query in each
            // iteration.
            Statement statement(db, sql);
            // Only the first column is fetched, but SQLite works out the whole row at each step,
            // including the JSON fields and the sums.
            while (statement.step())
                bytes += statement.textView(0).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

BENCHMARK(ShelfRead)->Unit(benchmark::kMillisecond);
BENCHMARK(ShelfFilterAndSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(RawShelfRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must exist before the benchmarks run, because the first one to ask for the library encodes
    // the cover.
    QCoreApplication application(argc, argv); // image plugins for the cover pictures
    benchmark::Initialize(&argc, argv);
    // The shelf read against its limit and its raw baseline.
    bench::MedianReporter reporter([](const bench::MedianReporter &r) {
        // The sizes in this text are typed by hand and must be changed along with the constants.
        std::printf(
            "ShelfRead (500 books with covers, 50,000 chapters): %.2f ms real, %.2f ms CPU (limit 20 ms)\n",
            r.real("ShelfRead"), r.cpu("ShelfRead"));
        std::printf("ShelfRead / RawShelfRows = %.2f real, %.2f CPU\n",
                    r.real("ShelfRead") / r.real("RawShelfRows"), r.cpu("ShelfRead") / r.cpu("RawShelfRows"));
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
