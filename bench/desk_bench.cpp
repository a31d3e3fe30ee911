// The desk's automatic save and reorder against the raw store write of the same chapter, and the
// desk's opening of a long chapter against a short one.
#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/toastcenter.h"
#include "app/workspace.h"
#include "benchapplication.h"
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
#include "writing/wordcount.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include "medianreporter.h"
#include "threadclock.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <utility>

using namespace tessaly;

namespace {

constexpr int kChapterCharacters = 100000;
constexpr int kLongChapterCharacters = 300000;
constexpr int kNovelCharacters = 6000000;
constexpr int kBookChapters = 3000;
constexpr int kReferenceNotes = 40;
const QString kBook = QStringLiteral("bench-book");

QString chapterHtml(int revision, int characters = kChapterCharacters)
{
    static const QString pieces = QStringLiteral("天地玄黃宇宙洪荒，。");
    QString html;
    html.reserve(characters + characters / 100 * 7 + 32);
    for (int i = 0; i < characters; ++i) {
        if (i % 100 == 0)
            html += i == 0 ? QStringLiteral("<p>") : QStringLiteral("</p><p>");
        html += pieces[(i * 7 + i / 13) % pieces.size()];
    }
    return html + QStringLiteral("</p><p>%1</p>").arg(revision);
}

// When the book's chapters were last changed: a day's words are summed over the chapters changed
// that day, so a book imported today is the costly case.
enum class Changed { OverTime, AllToday };

// A book of 3,000 small chapters and one long one, with its Quick Reference notes, in a fresh
// workspace.
struct BenchBook
{
    QTemporaryDir dir;
    Database db;
    QString bigId;

    explicit BenchBook(Changed changed = Changed::AllToday, int characters = kChapterCharacters)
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
        chapters.front()["content"] = toUtf8(chapterHtml(0, characters));
        bigId = textField(chapters.front(), "id");
        db.putMany(QStringLiteral("chapters"), chapters);
        std::vector<Record> notes;
        for (int i = 0; i < kReferenceNotes; ++i) {
            Record note = RecordDefaults::note(kBook);
            note["title"] = toUtf8(QStringLiteral("設定%1：宇宙洪荒").arg(i));
            note["content"] = toUtf8(QStringLiteral("<p>天地玄黃之%1，洪荒之初。</p>").arg(i));
            note["tags"] = Record::array({"ai-reference", "world"});
            notes.push_back(std::move(note));
        }
        db.putMany(QStringLiteral("notes"), notes);
        Record book = RecordDefaults::book(QString());
        book["id"] = toUtf8(kBook);
        book["title"] = "長篇";
        db.put(QStringLiteral("books"), book);
    }
};

// What the author did between two automatic saves: one character more at the end, or the last
// character replaced by another of the same length. SQLite stores a record of unchanged length in
// place, writing only the pages that differ, so each save is compared with the raw write of the
// same change.
enum class Edit { Typed, Replaced };

QString replacement(int round)
{
    return round % 2 == 0 ? QStringLiteral("字") : QStringLiteral("文");
}

// The save runs seconds after the keystroke, when the event loop has long done what it left to
// do (repaint, spelling), so that is done here too and not counted as part of the save.
void editLastParagraph(RichTextEdit &edit, Edit kind, int round)
{
    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    if (kind == Edit::Replaced)
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    cursor.insertText(kind == Edit::Typed ? QStringLiteral("字") : replacement(round));
    QCoreApplication::processEvents();
}

void editLastParagraph(QString &html, Edit kind, int round)
{
    const int end = int(html.size() - (std::size("</p>") - 1));
    if (kind == Edit::Replaced)
        html.replace(end - 1, 1, replacement(round));
    else
        html.insert(end, QStringLiteral("字"));
}

// The same change written straight into the store.
void BM_RawChapterWrite(benchmark::State &state, Edit kind, int characters = kChapterCharacters)
{
    BenchBook book(Changed::AllToday, characters);
    Record chapter = *book.db.get(QStringLiteral("chapters"), book.bigId);
    QString content = chapterHtml(1, characters);
    // The record as a save stores it: its word count and time of change are columns, and a write
    // that left them as they were would take a shorter way in.
    qint64 words = countWords(chapterPlainText(content));
    const qint64 typedWords = kind == Edit::Typed ? countWords(QStringLiteral("字")) : 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editLastParagraph(content, kind, ++round);
        chapter["content"] = toUtf8(content);
        chapter["wordCount"] = words += typedWords;
        state.ResumeTiming();
        chapter["updatedAt"] = toUtf8(Clock::isoOf(Clock::nowUtc()));
        benchmark::DoNotOptimize(book.db.put(QStringLiteral("chapters"), chapter));
    }
}
BENCHMARK_CAPTURE(BM_RawChapterWrite, typed, Edit::Typed)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_RawChapterWrite, replaced, Edit::Replaced)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_RawChapterWrite, typed_300k, Edit::Typed, kLongChapterCharacters)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The save's own part: the editor's HTML and word count after a change, the chapter and the log
// stored, each save carrying the day's words on from the one before as the desk's saver does.
void BM_AutoSave(benchmark::State &state, Changed changed)
{
    BenchBook book(changed);
    ChapterEditor editor;
    editor.load(chapterHtml(1));
    std::optional<ChapterSaver::DayWords> lastSave;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editLastParagraph(*editor.textEdit(), Edit::Typed, ++round);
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

// The desk on a BenchBook with every service it is given in the window.
struct BenchDesk
{
    BenchBook book;
    PreferenceStore store{book.dir.filePath(QStringLiteral("preferences.ini"))};
    Preferences preferences{store};
    SessionStore session;
    AppEvents events;
    CurrentBook currentBook;
    ToastCenter toasts;
    Workspace workspace{book.db, preferences, session, events, currentBook, toasts};
    std::unique_ptr<WritingDeskView> view;

    explicit BenchDesk(Changed changed, int characters)
        : book(changed, characters)
    {
        currentBook.setId(kBook);
        view = open();
    }

    std::unique_ptr<WritingDeskView> open()
    {
        auto desk = std::make_unique<WritingDeskView>(workspace);
        desk->resize(1280, 800);
        desk->show();
        QCoreApplication::processEvents();
        return desk;
    }

    RichTextEdit &editor() const { return *view->findChild<ChapterEditor *>()->textEdit(); }
};

// The same save as the author meets it: the desk's pending edit flushed, then the chapter's row,
// the footer and the Quick Reference panel brought up to date, and whatever else the event loop
// has to do after it.
void BM_DeskAutoSave(benchmark::State &state, Edit kind, Changed changed, int characters = kChapterCharacters)
{
    BenchDesk desk(changed, characters);
    RichTextEdit &edit = desk.editor();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editLastParagraph(edit, kind, ++round);
        state.ResumeTiming();
        desk.view->flushPendingSave();
        QCoreApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(BM_DeskAutoSave, typed_changed_over_time, Edit::Typed, Changed::OverTime)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_DeskAutoSave, typed_all_changed_today, Edit::Typed, Changed::AllToday)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_DeskAutoSave, replaced_changed_over_time, Edit::Replaced, Changed::OverTime)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_DeskAutoSave, typed_300k, Edit::Typed, Changed::OverTime, kLongChapterCharacters)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Opening the desk on a book whose first chapter is long: the desk built, shown and the chapter on
// screen with every panel filled, as after choosing the book. A whole novel pasted into one chapter
// must open in time proportional to its length.
void BM_DeskOpenChapter(benchmark::State &state)
{
    const int characters = int(state.range(0));
    BenchDesk desk(Changed::OverTime, characters);
    desk.view.reset();
    for (auto _ : state) {
        const std::unique_ptr<WritingDeskView> opened = desk.open();
        opened->selectChapter(desk.book.bigId);
        QCoreApplication::processEvents();
        if (opened->findChild<ChapterEditor *>()->textEdit()->document()->characterCount() < characters) {
            state.SkipWithError("the chapter did not open");
            break;
        }
        state.PauseTiming();
        opened->hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeskOpenChapter)->Arg(kChapterCharacters)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DeskOpenChapter)->Arg(kNovelCharacters)->Unit(benchmark::kMillisecond)->Iterations(1);

// The timed save as typing meets it: the interface thread's own processor time from the moment the
// store delay runs out until the stored save is announced, while the durable commit waits for the
// disk on the background connection. What typing left to do (repaint, counting, spelling) is done
// before the clock starts.
void BM_DeskTimedSave(benchmark::State &state)
{
    BenchDesk desk(Changed::OverTime, kLongChapterCharacters);
    RichTextEdit &edit = desk.editor();
    int round = 0;
    for (auto _ : state) {
        editLastParagraph(edit, Edit::Typed, ++round);
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 1000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        QEventLoop stored;
        QObject::connect(&desk.book.db, &Database::tablesChanged, &stored, &QEventLoop::quit);
        const double start = bench::threadMilliseconds();
        stored.exec();
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}
BENCHMARK(BM_DeskTimedSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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
    bench::BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Each save as a ratio of the raw write of the same change.
    bench::MedianReporter reporter([](const bench::MedianReporter &r) {
        const std::pair<const char *, const char *> saves[] = {
            {"BM_AutoSave/changed_over_time", "BM_RawChapterWrite/typed"},
            {"BM_AutoSave/all_changed_today", "BM_RawChapterWrite/typed"},
            {"BM_DeskAutoSave/typed_changed_over_time", "BM_RawChapterWrite/typed"},
            {"BM_DeskAutoSave/typed_all_changed_today", "BM_RawChapterWrite/typed"},
            {"BM_DeskAutoSave/replaced_changed_over_time", "BM_RawChapterWrite/replaced"},
            {"BM_DeskAutoSave/typed_300k", "BM_RawChapterWrite/typed_300k"},
        };
        for (const auto &[save, raw] : saves) {
            std::printf("%s: %.2f ms real, %.2f ms CPU (limit 16 ms); / %s = %.2f real, %.2f CPU (limit 2)\n",
                        save, r.real(save), r.cpu(save), raw, r.real(save) / r.real(raw),
                        r.cpu(save) / r.cpu(raw));
        }
        const double openRatio = r.cpu("BM_DeskOpenChapter/6000000") / r.cpu("BM_DeskOpenChapter/100000");
        std::printf("BM_DeskOpenChapter: 100,000 characters %.0f ms, 6,000,000 characters %.0f ms CPU; "
                    "ratio %.1f (limit 60)\n",
                    r.cpu("BM_DeskOpenChapter/100000"), r.cpu("BM_DeskOpenChapter/6000000"), openRatio);
        std::printf("BM_DeskTimedSave (300,000 characters): interface thread %.2f ms (limit 16 ms)\n",
                    r.real("BM_DeskTimedSave"));
        std::printf("BM_ReorderBook (3,000 chapters): %.2f ms real, %.2f ms CPU (limit 200 ms)\n",
                    r.real("BM_ReorderBook"), r.cpu("BM_ReorderBook"));
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
