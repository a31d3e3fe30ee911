// Store hot paths against raw SQLite doing the same work with the same pragmas.
#include "medianreporter.h"
#include "store/chaptersummary.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/statement.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

using namespace tessaly;

namespace {

// Counts characters, not bytes: each piece in chineseText takes three bytes in UTF-8, so this
// chapter's content is about 300,000 bytes.
constexpr int kChapterCharacters = 100000;
constexpr int kBookChapters = 3000;

// Gives the same text on each run, so timings compare like with like. The i / 13 term shifts the
// cycle of ten pieces every 13 characters: i = 1 picks piece 7, i = 13 picks (91 + 1) % 10 = 2,
// and the sequence repeats only after 130 characters.
std::string chineseText(int characters)
{
    static const char *const pieces[] = {"天", "地", "玄", "黃", "宇", "宙", "洪", "荒", "，", "。"};
    std::string text;
    text.reserve(size_t(characters) * 3);
    for (int i = 0; i < characters; ++i)
        text += pieces[(i * 7 + i / 13) % 10];
    return text;
}

// Every write differs from the last, as autosaves do; identical rows would let SQLite skip the write.
std::string revisionText(int revision)
{
    // Zero padding keeps the width at eight digits up to 99,999,999, so revision 1 is "00000001".
    // RawInsertSameBytes relies on that width to overwrite the revision in place.
    char text[16];
    std::snprintf(text, sizeof text, "%08d", revision);
    return text;
}

Record chapterRecord(const QString &bookId, int order, const std::string &content)
{
    Record chapter = RecordDefaults::chapter(bookId, order);
    chapter["title"] = "第" + std::to_string(order + 1) + "章";
    chapter["content"] = "<p>" + content + "</p>";
    chapter["wordCount"] = kChapterCharacters;
    return chapter;
}

struct RawDb
{
    sqlite3 *db = nullptr;
    explicit RawDb(const QString &path)
    {
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS t(key TEXT PRIMARY KEY, doc TEXT NOT NULL)",
                     nullptr, nullptr, nullptr);
    }
    // sqlite3_close refuses to close while a prepared statement is left, so a Statement on this
    // handle has to end before the RawDb does.
    ~RawDb() { sqlite3_close(db); }
};

void StoreChapter(benchmark::State &state)
{
    // Declared before db so that the database is destroyed first and the directory is removed
    // after it.
    QTemporaryDir dir;
    Database db;
    db.open(dir.filePath(QStringLiteral("w.sqlite")));
    Record chapter = chapterRecord(QStringLiteral("book"), 0, chineseText(kChapterCharacters));
    int revision = 0;
    for (auto _ : state) {
        chapter["summary"] = revisionText(++revision);
        if (!db.put(QStringLiteral("chapters"), chapter)) {
            // SkipWithError does not leave a range-based loop by itself, hence the break.
            state.SkipWithError("store write failed");
            break;
        }
    }
}

// Times the conversion to text alone. RawInsertSameBytes converts once before its loop, so this is
// a cost its figure leaves out.
void SerializeChapter(benchmark::State &state)
{
    const Record chapter = chapterRecord(QStringLiteral("book"), 0, chineseText(kChapterCharacters));
    for (auto _ : state)
        benchmark::DoNotOptimize(serializeRecord(chapter));
}

void RawInsertSameBytes(benchmark::State &state)
{
    QTemporaryDir dir;
    RawDb raw(dir.filePath(QStringLiteral("raw.sqlite")));
    Record chapter = chapterRecord(QStringLiteral("book"), 0, chineseText(kChapterCharacters));
    chapter["summary"] = revisionText(0);
    std::string doc = serializeRecord(chapter);
    // The first run of eight zeros must be the summary. Replacing eight characters with eight
    // keeps both this offset and the document's length valid for every later revision.
    const size_t revisionAt = doc.find(revisionText(0));
    int revision = 0;
    for (auto _ : state) {
        doc.replace(revisionAt, 8, revisionText(++revision));
        // Each iteration is a transaction of its own, so with synchronous=FULL each COMMIT waits
        // for the log to be synced. The statement is prepared again each time and that is timed
        // too. Key 'c' is inserted once and updated from then on.
        sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        Statement insert(raw.db, "INSERT INTO t(key, doc) VALUES('c', ?) ON CONFLICT(key) DO UPDATE SET "
                                 "doc = excluded.doc");
        insert.bindText(1, std::string_view(doc));
        if (!insert.exec() || sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(raw.db));
            break;
        }
    }
}

// A workspace with one book of 3,000 chapters of 3,000 characters each.
struct BigBook
{
    // Members are initialised in declaration order, so dir has to stand before path, whose
    // initialiser asks it for a file name.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("big.sqlite"));
    BigBook()
    {
        Database db;
        db.open(path);
        const std::string content = chineseText(3000);
        std::vector<Record> chapters;
        for (int i = 0; i < kBookChapters; ++i)
            chapters.push_back(chapterRecord(QStringLiteral("book"), i, content));
        db.putMany(QStringLiteral("chapters"), chapters);
    }
};

// Filled on the first call and then shared. The two list benchmarks call it before their timed
// loops, and they are registered ahead of OpenBigWorkspace, which calls it inside its loop.
BigBook &bigBook()
{
    static BigBook book;
    return book;
}

void ReadChapterList(benchmark::State &state)
{
    Database db;
    db.open(bigBook().path);
    for (auto _ : state) {
        auto list = ChapterSummary::listOfBook(db, QStringLiteral("book"));
        benchmark::DoNotOptimize(list.data());
    }
}

void RawSelectChapterList(benchmark::State &state)
{
    // Going through Database gives the baseline the same file and connection setup as
    // ReadChapterList, leaving only the query and the row building to differ.
    Database db;
    db.open(bigBook().path);
    struct Row
    {
        std::string id, title, status;
        sqlite3_int64 order, words;
    };
    for (auto _ : state) {
        std::vector<Row> rows;
        Statement select(db.handle(), "SELECT key, title, sortOrder, status, wordCount FROM chapters "
                                      "WHERE bookId = 'book' ORDER BY sortOrder, createdAt");
        while (select.step()) {
            // Row keeps its strings first, so the columns are taken in the order 0, 1, 3, 2, 4.
            // The text is copied because SQLite's column memory lasts only until the next step.
            rows.push_back({std::string(select.textView(0)), std::string(select.textView(1)),
                            std::string(select.textView(3)), select.integer(2), select.integer(4)});
        }
        benchmark::DoNotOptimize(rows.data());
    }
}

void OpenBigWorkspace(benchmark::State &state)
{
    for (auto _ : state) {
        // Constructed inside the loop, so the timing covers the destructor as well as the opening.
        Database db;
        benchmark::DoNotOptimize(db.open(bigBook().path).ok());
    }
}

// The report in main asks for results by these function names, so a rename has to be made in both
// places.
BENCHMARK(StoreChapter)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(SerializeChapter)->Unit(benchmark::kMillisecond);
BENCHMARK(RawInsertSameBytes)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(ReadChapterList)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSelectChapterList)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenBigWorkspace)->Unit(benchmark::kMillisecond);

// Prints a measured path as a ratio of its raw baseline.
void printRatio(const tessaly::bench::MedianReporter &results, const std::string &measured,
                const std::string &baseline, double limit)
{
    // The limit is only printed beside the ratios and nothing compares them: 12 ms against 8 ms
    // shows 1.50, and main returns 0 whatever comes out.
    std::printf("%s / %s = %.2f real, %.2f CPU (limit %.1f)\n", measured.c_str(), baseline.c_str(),
                results.real(measured) / results.real(baseline),
                results.cpu(measured) / results.cpu(baseline), limit);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    tessaly::bench::MedianReporter reporter([](const tessaly::bench::MedianReporter &results) {
        printRatio(results, "StoreChapter", "RawInsertSameBytes", 1.5);
        printRatio(results, "ReadChapterList", "RawSelectChapterList", 2.0);
        std::printf("OpenBigWorkspace (3,000 chapters): %.2f ms real, %.2f ms CPU\n",
                    results.real("OpenBigWorkspace"), results.cpu("OpenBigWorkspace"));
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
