// The desk's automatic save and reorder against the raw store write of the same chapter.
#include "store/chaptersummary.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "writing/chapteroperations.h"
#include "writing/chaptersaver.h"
#include "writing/dayfigures.h"
#include "writing/ui/chaptereditor.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace tessaly;

namespace {

constexpr int kChapterCharacters = 100000;
constexpr int kBookChapters = 3000;
const QString kBook = QStringLiteral("bench-book");

QString chapterHtml(int revision)
{
    static const QString pieces = QStringLiteral("天地玄黃宇宙洪荒，。");
    QString html;
    html.reserve(kChapterCharacters + kChapterCharacters / 100 * 7 + 32);
    for (int i = 0; i < kChapterCharacters; ++i) {
        if (i % 100 == 0)
            html += i == 0 ? QStringLiteral("<p>") : QStringLiteral("</p><p>");
        html += pieces[(i * 7 + i / 13) % pieces.size()];
    }
    return html + QStringLiteral("</p><p>%1</p>").arg(revision);
}

// A book of 3,000 small chapters and one of 100,000 characters, in a fresh workspace.
struct BenchBook
{
    QTemporaryDir dir;
    Database db;
    QString bigId;

    BenchBook()
    {
        db.open(dir.filePath(QStringLiteral("bench.sqlite")));
        std::vector<Record> chapters;
        for (int i = 0; i < kBookChapters; ++i) {
            Record chapter = RecordDefaults::chapter(kBook, i);
            chapter["title"] = toUtf8(QStringLiteral("第%1章").arg(i + 1));
            chapter["content"] = "<p>短章。</p>";
            chapter["wordCount"] = 2;
            chapters.push_back(std::move(chapter));
        }
        chapters.front()["content"] = toUtf8(chapterHtml(0));
        bigId = textField(chapters.front(), "id");
        db.putMany(QStringLiteral("chapters"), chapters);
    }
};

void BM_RawChapterWrite(benchmark::State &state)
{
    BenchBook book;
    Record chapter = *book.db.get(QStringLiteral("chapters"), book.bigId);
    int revision = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chapter["content"] = toUtf8(chapterHtml(++revision));
        state.ResumeTiming();
        benchmark::DoNotOptimize(book.db.put(QStringLiteral("chapters"), chapter));
    }
}
BENCHMARK(BM_RawChapterWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_AutoSave(benchmark::State &state)
{
    BenchBook book;
    ChapterEditor editor;
    int revision = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.load(chapterHtml(++revision));
        state.ResumeTiming();
        const QString html = editor.html();
        benchmark::DoNotOptimize(ChapterSaver::save(book.db, book.bigId, {.content = html}));
        benchmark::DoNotOptimize(ChapterSummary::listOfBook(book.db, kBook));
        benchmark::DoNotOptimize(DayFigures::compute(book.db, kBook));
    }
}
BENCHMARK(BM_AutoSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReorderBook(benchmark::State &state)
{
    BenchBook book;
    for (auto _ : state) {
        state.PauseTiming();
        QStringList ids;
        for (const ChapterSummary &chapter : ChapterSummary::listOfBook(book.db, kBook))
            ids.prepend(chapter.id);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ChapterOperations::reorder(book.db, kBook, ids));
    }
}
BENCHMARK(BM_ReorderBook)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
