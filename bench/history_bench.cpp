// What keeping versions adds to a save of a long chapter, and the book-wide search on a long book
// against SQLite scanning the same documents for the term. Interleaved rounds, medians printed.
#include "store/clock.h"
#include "store/database.h"
#include "store/readquery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "writing/booksearch.h"
#include "writing/booksearchrun.h"
#include "writing/chaptersaver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include "median.h"

#include <cstdio>
#include <vector>

using namespace tessaly;

namespace {

// Rounds per measurement. An odd number gives the median a true middle value.
constexpr int kRounds = 5;
constexpr int kLongChapter = 100000;
// With 3,000 characters each, these chapters make a book of 9,000,000 characters, the long chapter
// aside.
constexpr int kBookChapters = 3000;
constexpr int kChapterCharacters = 3000;
const QString kBook = QStringLiteral("bench-book");
const QString kTerm = QStringLiteral("青崖");

// Builds repeatable text from a seed: the same arguments give the same HTML, and neighbouring
// seeds start at different places in the 18 pieces. Seed 0 starts at index 0, seed 1 at index 13.
QString chapterHtml(int seed, int characters)
{
    static const QString pieces = QStringLiteral("天地玄黃宇宙洪荒日月盈昃辰宿列張，。");
    QString html = QStringLiteral("<p>");
    for (int i = 0; i < characters; ++i) {
        if (i > 0 && i % 100 == 0)
            html += QStringLiteral("</p><p>");
        html += pieces[(i * 7 + seed * 13 + i / 13) % pieces.size()];
        // Puts the search term in after about every 997th character. Any 3,000 consecutive values
        // hold at least three multiples of 997, so every chapter contains the term. It follows the
        // paragraph break and the character, so no tag splits it.
        if ((i + seed) % 997 == 0)
            html += kTerm;
    }
    return html + QStringLiteral("</p>");
}

// A temporary database with one book, its 3,000 ordinary chapters and one long chapter that the
// saves rewrite. Members are destroyed in reverse order, so db goes before the directory that
// holds its file.
struct Workspace
{
    QTemporaryDir dir;
    Database db;
    QString longId;

    Workspace()
    {
        db.open(dir.filePath(QStringLiteral("TessalyDb.sqlite")));
        Record book = RecordDefaults::book(QString());
        // The default id is replaced by the fixed one, because the chapters and both searches
        // refer to the book by kBook.
        book["id"] = toUtf8(kBook);
        db.put(Tables::books, book);
        std::vector<Record> chapters;
        for (int i = 0; i < kBookChapters; ++i) {
            Record chapter = RecordDefaults::chapter(kBook, i);
            chapter["content"] = toUtf8(chapterHtml(i, kChapterCharacters));
            chapter["wordCount"] = kChapterCharacters;
            chapters.push_back(std::move(chapter));
        }
        Record chapter = RecordDefaults::chapter(kBook, kBookChapters);
        chapter["content"] = toUtf8(chapterHtml(0, kLongChapter));
        // The id has to be read before the next line moves the record away.
        longId = textField(chapter, "id");
        chapters.push_back(std::move(chapter));
        db.putMany(Tables::chapters, chapters);
    }
};

// Building the HTML falls inside the timed span for both kinds of save, so it largely cancels out
// in the difference that main prints.
double saveMs(Workspace &ws, int round, bool keepVersion)
{
    QElapsedTimer timer;
    timer.start();
    ChapterSaver::save(ws.db, ws.longId,
                       {.content = chapterHtml(round, kLongChapter), .keepVersion = keepVersion});
    return double(timer.nsecsElapsed()) / 1e6;
}

// The window's search: milliseconds to the first chapter found and to the last.
std::pair<double, double> windowSearchMs(const QString &path)
{
    BookSearchRun run(path);
    QElapsedTimer timer;
    // Stays at -1 if no chapter is ever found, which keeps that case apart from a very quick first
    // result.
    double first = -1;
    QEventLoop done;
    // Both connections are made before start, so no early signal is missed. Only the first found
    // signal sets the time, but every one collects its results.
    QObject::connect(&run, &BookSearchRun::found, [&] {
        if (first < 0)
            first = double(timer.nsecsElapsed()) / 1e6;
        run.takeFound();
    });
    QObject::connect(&run, &BookSearchRun::finished, &done, &QEventLoop::quit);
    timer.start();
    run.start(kBook, kTerm, {});
    // Blocks here until finished quits the loop, so run and the captured locals outlive the
    // search.
    done.exec();
    return {first, double(timer.nsecsElapsed()) / 1e6};
}

double commandLineSearchMs(const Database &db, size_t *chapters)
{
    QElapsedTimer timer;
    timer.start();
    *chapters = BookSearch::all(db, kBook, TextMatcher(kTerm, {})).size();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The baseline: SQLite looks for the bound term in the content of each of the book's documents,
// markup included. Stepping through every row makes it complete the scan.
double sqliteScanMs(const Database &db, size_t *chapters)
{
    QElapsedTimer timer;
    timer.start();
    ReadQuery rows(db,
                   "SELECT key, title FROM chapters WHERE bookId = ? AND "
                   "instr(json_extract(doc, '$.content'), ?) > 0 ORDER BY sortOrder, createdAt, key",
                   {kBook, kTerm});
    *chapters = 0;
    while (rows.next())
        ++*chapters;
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Workspace ws;
    std::vector<double> plain, versioned, first, all, cli, scan;
    size_t found = 0;
    size_t scanned = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Even seeds go to plain saves and odd ones to versioned saves, so the ten saves write ten
        // different texts.
        plain.push_back(saveMs(ws, 2 * round, false));
        versioned.push_back(saveMs(ws, 2 * round + 1, true));
        // The search opens the same file by its path, after both saves of the round are done.
        const auto [firstMs, allMs] = windowSearchMs(ws.db.path());
        first.push_back(firstMs);
        all.push_back(allMs);
        cli.push_back(commandLineSearchMs(ws.db, &found));
        scan.push_back(sqliteScanMs(ws.db, &scanned));
    }
    using bench::median;
    // The added cost is the difference of the two medians, not the median of the paired
    // differences.
    std::printf("save of a %d-character chapter: %.2f ms, with a version kept %.2f ms: +%.2f ms (limit 5)\n",
                kLongChapter, median(plain), median(versioned), median(versioned) - median(plain));
    std::printf("search of %d chapters (%d characters): first results %.1f ms (limit 300), all %.1f ms "
                "(limit 2000)\n",
                kBookChapters, kBookChapters * kChapterCharacters, median(first), median(all));
    // The two counts come from the last round and let a reader check that both searches matched
    // the same chapters.
    std::printf("command-line search %.1f ms, SQLite scan %.1f ms: %.2fx (limit 3); %zu and %zu chapters\n",
                median(cli), median(scan), median(cli) / median(scan), found, scanned);
    // The limits are only printed; the exit code is 0 whatever the figures are.
    return 0;
}
