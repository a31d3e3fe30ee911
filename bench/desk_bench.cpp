// The desk's automatic save and reorder against the raw store write of the same chapter.
#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/toastcenter.h"
#include "app/workspace.h"
#include "store/chaptersummary.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/recorddefaults.h"
#include "store/sessionstore.h"
#include "writing/chapteroperations.h"
#include "writing/chaptersaver.h"
#include "writing/ui/chaptereditor.h"
#include "writing/ui/richtextedit.h"
#include "writing/ui/writingdeskview.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextCursor>

#include "medianreporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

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

// When the book's chapters were last changed: a day's words are summed over the chapters changed
// that day, so a book imported today is the costly case.
enum class Changed { OverTime, AllToday };

// A book of 3,000 small chapters and one of 100,000 characters, in a fresh workspace.
struct BenchBook
{
    QTemporaryDir dir;
    Database db;
    QString bigId;

    explicit BenchBook(Changed changed = Changed::AllToday)
    {
        db.open(dir.filePath(QStringLiteral("bench.sqlite")));
        std::vector<Record> chapters;
        for (int i = 0; i < kBookChapters; ++i) {
            Record chapter = RecordDefaults::chapter(kBook, i);
            if (changed == Changed::OverTime)
                chapter["updatedAt"] = toUtf8(Clock::isoOf(Clock::nowUtc().addDays(-1 - i / 3)));
            chapter["title"] = toUtf8(QStringLiteral("第%1章").arg(i + 1));
            chapter["content"] = "<p>短章。</p>";
            chapter["wordCount"] = 2;
            chapters.push_back(std::move(chapter));
        }
        chapters.front()["content"] = toUtf8(chapterHtml(0));
        bigId = textField(chapters.front(), "id");
        db.putMany(QStringLiteral("chapters"), chapters);
        Record book = RecordDefaults::book(QString());
        book["id"] = toUtf8(kBook);
        book["title"] = "長篇";
        db.put(QStringLiteral("books"), book);
    }
};

// What the author does between two automatic saves: one more character at the end. The save
// runs seconds later, when the event loop has long done what the keystroke left to do (repaint,
// spelling), so that is done here too and not counted as part of the save.
void typeOneCharacter(RichTextEdit &edit)
{
    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("字"));
    QCoreApplication::processEvents();
}

// The same change written straight into the store: the chapter one character longer than before,
// as after a keystroke. (A text of unchanged length would let SQLite overwrite only the pages that
// differ, which no typing does.)
void BM_RawChapterWrite(benchmark::State &state)
{
    BenchBook book;
    Record chapter = *book.db.get(QStringLiteral("chapters"), book.bigId);
    QString content = chapterHtml(1);
    for (auto _ : state) {
        state.PauseTiming();
        content.insert(content.size() - int(std::size("</p>") - 1), QStringLiteral("字"));
        chapter["content"] = toUtf8(content);
        state.ResumeTiming();
        benchmark::DoNotOptimize(book.db.put(QStringLiteral("chapters"), chapter));
    }
}
BENCHMARK(BM_RawChapterWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The save's own part: the editor's HTML and word count after a change, the chapter and the log
// stored, each save carrying the day's words on from the one before as the desk's saver does.
void BM_AutoSave(benchmark::State &state, Changed changed)
{
    BenchBook book(changed);
    ChapterEditor editor;
    editor.load(chapterHtml(1));
    std::optional<ChapterSaver::DayWords> lastSave;
    for (auto _ : state) {
        state.PauseTiming();
        typeOneCharacter(*editor.textEdit());
        state.ResumeTiming();
        lastSave = ChapterSaver::save(book.db, book.bigId, {.content = editor.content()}, lastSave).today;
    }
}
BENCHMARK_CAPTURE(BM_AutoSave, changed_over_time, Changed::OverTime)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_AutoSave, all_changed_today, Changed::AllToday)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The same save as the author meets it: the desk's pending edit flushed, then the chapter's row
// and the footer brought up to date, and whatever else the event loop has to do after it.
void BM_DeskAutoSave(benchmark::State &state, Changed changed)
{
    BenchBook book(changed);
    PreferenceStore store(book.dir.filePath(QStringLiteral("preferences.ini")));
    Preferences preferences(store);
    SessionStore session;
    AppEvents events;
    CurrentBook currentBook;
    ToastCenter toasts;
    Workspace workspace{book.db, preferences, session, events, currentBook, toasts};
    currentBook.setId(kBook);
    WritingDeskView desk(workspace);
    desk.resize(1280, 800);
    desk.show();
    QCoreApplication::processEvents();
    RichTextEdit &edit = *desk.findChild<ChapterEditor *>()->textEdit();
    for (auto _ : state) {
        state.PauseTiming();
        typeOneCharacter(edit);
        state.ResumeTiming();
        desk.flushPendingSave();
        QCoreApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(BM_DeskAutoSave, changed_over_time, Changed::OverTime)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_DeskAutoSave, all_changed_today, Changed::AllToday)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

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
    // Each save as a ratio of the raw write.
    bench::MedianReporter reporter([](const bench::MedianReporter &r) {
        for (const char *save : {"BM_AutoSave/changed_over_time", "BM_AutoSave/all_changed_today",
                                 "BM_DeskAutoSave/changed_over_time", "BM_DeskAutoSave/all_changed_today"}) {
            std::printf("%s: %.2f ms real, %.2f ms CPU (limit 16 ms); / BM_RawChapterWrite = %.2f real, "
                        "%.2f CPU (limit 3)\n",
                        save, r.real(save), r.cpu(save), r.real(save) / r.real("BM_RawChapterWrite"),
                        r.cpu(save) / r.cpu("BM_RawChapterWrite"));
        }
        std::printf("BM_ReorderBook (3,000 chapters): %.2f ms real, %.2f ms CPU (limit 200 ms)\n",
                    r.real("BM_ReorderBook"), r.cpu("BM_ReorderBook"));
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
