// The first key typed into the quick switcher of a 3,000- and a 12,000-chapter book: the
// interface thread's CPU for asking the index and searching it (by title while the text is
// being taken in off the thread, then through every chapter's text), against the same search
// over plain texts already in memory. Also the time the text takes to come in, and the index's
// size against the book's plain text. "whole" is the first key when the book is read and taken
// apart on the interface thread first.
#include "store/chaptersummary.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "writing/chaptertextindex.h"
#include "writing/quickswitchersearch.h"
#include "writing/wordcount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "median.h"
#include "threadclock.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace tessaly;

using tessaly::bench::median;

namespace {

constexpr int kRounds = 3;
constexpr double kLimitMs = 50;
// Found only in the last chapter, so every search goes through the whole book.
const QString kRare = QStringLiteral("鳳凰涅槃");

struct Book
{
    QTemporaryDir dir;
    Database db;
    QString bookId = newRecordId();
    std::vector<QString> plainTexts;
    qint64 plainBytes = 0;

    explicit Book(int chapters)
    {
        db.open(dir.filePath(QStringLiteral("TessalyDb.sqlite")));
        std::string prose;
        for (int i = 0; i < 100; ++i)
            prose += "<p>夜雨落在寒山寺的瓦簷上，像有人在遠處數著念珠。</p>";
        std::vector<Record> records;
        for (int i = 0; i < chapters; ++i) {
            Record chapter = RecordDefaults::chapter(bookId, i);
            chapter["title"] = "第" + std::to_string(i + 1) + "章";
            chapter["content"] = i == chapters - 1 ? prose + "<p>鳳凰涅槃</p>" : prose;
            const QString plain = chapterPlainText(textField(chapter, "content"));
            plainBytes += toUtf8(plain).size();
            plainTexts.push_back(plain.toLower());
            records.push_back(std::move(chapter));
        }
        db.putMany(Tables::chapters, records);
    }

    std::vector<ChapterTextIndex::Entry> titles() const
    {
        std::vector<ChapterTextIndex::Entry> entries;
        for (const ChapterSummary &chapter : ChapterSummary::listOfBook(db, bookId))
            entries.push_back({chapter.id, chapter.title, chapter.status, chapter.title.toLower()});
        return entries;
    }
};

struct Figures
{
    double firstKey = 0;   // ms of interface-thread CPU, index asked for and searched by title
    double textKey = 0;    // the same search once the text is in
    double baseline = 0;   // the same search over plain texts in memory
    double buildWall = 0;  // ms until the text is in
    double indexRatio = 0; // index bytes / plain text bytes (UTF-8)
    double whole = 0;      // ms of interface-thread CPU when the whole book is read there first
};

double searchPlain(const Book &book)
{
    const double start = bench::threadMilliseconds();
    int found = 0;
    for (const QString &text : book.plainTexts) {
        if (text.contains(kRare) && ++found == int(QuickSwitcherSearch::perKind))
            break;
    }
    const double spent = bench::threadMilliseconds() - start;
    if (found != 1)
        std::fprintf(stderr, "the baseline found %d chapters\n", found);
    return spent;
}

Figures measure(const Book &book)
{
    Figures figures;
    ChapterTextIndex index;
    double start = bench::threadMilliseconds();
    QElapsedTimer wall;
    wall.start();
    index.request(book.db, book.bookId, book.titles());
    QuickSwitcherSearch::run(book.db, index, book.bookId, kRare);
    figures.firstKey = bench::threadMilliseconds() - start;
    while (index.isBuilding())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    figures.buildWall = double(wall.nsecsElapsed()) / 1e6;
    start = bench::threadMilliseconds();
    const QuickSwitcherSearch found = QuickSwitcherSearch::run(book.db, index, book.bookId, kRare);
    figures.textKey = bench::threadMilliseconds() - start;
    if (found.chapters.size() != 1)
        std::fprintf(stderr, "the index found %zu chapters\n", found.chapters.size());
    figures.baseline = searchPlain(book);
    qint64 indexBytes = 0;
    for (const ChapterTextIndex::Entry &entry : index.entries())
        indexBytes += qint64(sizeof(entry)) + 2 * (entry.id.capacity() + entry.title.capacity() +
                                                   entry.status.capacity() + entry.searchText.capacity());
    figures.indexRatio = double(indexBytes) / double(book.plainBytes);
    ChapterTextIndex read;
    start = bench::threadMilliseconds();
    read.build(book.db, book.bookId);
    QuickSwitcherSearch::run(book.db, read, book.bookId, kRare);
    figures.whole = bench::threadMilliseconds() - start;
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    std::printf("%-9s %10s %10s %10s %10s %10s %8s\n", "chapters", "first ms", "text ms", "plain ms",
                "whole ms", "build ms", "index/x");
    for (const int chapters : {3000, 12000}) {
        const Book book(chapters);
        std::vector<double> first, text, plain, whole, build, ratio;
        for (int round = 0; round < kRounds; ++round) {
            const Figures figures = measure(book);
            first.push_back(figures.firstKey);
            text.push_back(figures.textKey);
            plain.push_back(figures.baseline);
            whole.push_back(figures.whole);
            build.push_back(figures.buildWall);
            ratio.push_back(figures.indexRatio);
        }
        const double firstMs = median(first);
        const double textMs = median(text);
        std::printf("%-9d %10.2f %10.2f %10.2f %10.0f %10.0f %8.2f  %s (limit %.0f ms, index under 2x)\n",
                    chapters, firstMs, textMs, median(plain), median(whole), median(build), median(ratio),
                    firstMs <= kLimitMs && textMs <= kLimitMs && median(ratio) < 2 ? "within" : "OVER",
                    kLimitMs);
    }
    return 0;
}
