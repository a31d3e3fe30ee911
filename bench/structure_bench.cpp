// The story-structure view of a book with 3,000 chapters, 300 characters, 200 foreshadowing
// records and 100 conflicts: opening it on its structure tab, in interface-thread CPU, against
// plain Qt showing the same records' texts in one list; computing the timeline alerts against
// reading the same chapter tags alone; and one keystroke in an act's notes.
#include "ai/aiendpoints.h"
#include "ai/aiservices.h"
#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/memorycredentialstore.h"
#include "app/toastcenter.h"
#include "app/ui/committedtextedit.h"
#include "app/workspace.h"
#include "benchapplication.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/readquery.h"
#include "store/recorddefaults.h"
#include "store/sessionstore.h"
#include "store/tablenames.h"
#include "storybible/structurerules.h"
#include "storybible/structuresession.h"
#include "storybible/ui/storystructureview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "benchcast.h"
#include "benchviewhost.h"
#include "medianreporter.h"
#include "threadclock.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace tessaly;

namespace {

constexpr int kChapters = 3000;
constexpr int kCharacters = 300;
constexpr int kForeshadowing = 200;
constexpr int kConflicts = 100;

// Records are tied to the book only by the id generated here. The folder is declared before the
// database so that it is destroyed, and its files removed, after it.
struct StructureBook
{
    QTemporaryDir dir;
    Database db;
    QString bookId = newRecordId();

    StructureBook()
    {
        db.open(dir.filePath(QStringLiteral("TessalyDb.sqlite")));
        bench::addCast(db, bookId, kCharacters, 0);
        std::vector<Record> chapters;
        // With its tags each content is 3,007 bytes, about 9 MB over all chapters, so reading
        // whole chapters where only their tags are needed would show up in the timings.
        const std::string prose(3000, 'x');
        for (int i = 0; i < kChapters; ++i) {
            Record chapter = RecordDefaults::chapter(bookId, i);
            chapter["title"] = "第" + std::to_string(i) + "章";
            chapter["content"] = "<p>" + prose + "</p>";
            // Each name comes up in 10 chapters, 300 apart, and the 7 places move out of step with
            // them. Chapters 5 and 305 both name 角色5, but one is at 地點5 and the other at 地點4.
            chapter["tags"]["characters"] = Record::array({"角色" + std::to_string(i % kCharacters)});
            chapter["tags"]["locations"] = Record::array({"地點" + std::to_string(i % 7)});
            chapters.push_back(std::move(chapter));
        }
        db.putMany(Tables::chapters, chapters);
        std::vector<Record> foreshadowing;
        for (int i = 0; i < kForeshadowing; ++i) {
            Record entry = RecordDefaults::foreshadowing(bookId);
            entry["description"] = "伏筆" + std::to_string(i);
            foreshadowing.push_back(std::move(entry));
        }
        db.putMany(Tables::foreshadowing, foreshadowing);
        std::vector<Record> conflicts;
        for (int i = 0; i < kConflicts; ++i) {
            // The defaults are applied to an empty object here, so the id and the book's id are
            // set by hand.
            Record conflict = RecordDefaults::withDefaults(Tables::conflicts, Record::object());
            conflict["id"] = toUtf8(newRecordId());
            conflict["bookId"] = toUtf8(bookId);
            conflict["title"] = "衝突" + std::to_string(i);
            conflicts.push_back(std::move(conflict));
        }
        db.putMany(Tables::conflicts, conflicts);
        db.put(Tables::storyActs, RecordDefaults::storyAct(bookId, QStringLiteral("opening")));
    }
};

// Made on the first call and kept for the whole run. Benchmarks call it before their clocks start,
// so filling the database is never timed.
StructureBook &book()
{
    static StructureBook made;
    return made;
}

// Several event passes are made because one pass can post work for the next. They do not wait for
// anything still running on another thread after the third.
void open(StoryStructureView &view)
{
    view.resize(1180, 900);
    view.show();
    view.enter({QStringLiteral("story"), {}});
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

// The view opened on the book's structure tab, read and painted.
void OpenStructureTab(benchmark::State &state)
{
    bench::ViewHost host(book().db, book().bookId);
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        StoryStructureView view(host.workspace, host.ai);
        open(view);
        // Grabbing renders the widget at once, so painting is part of the time even if no paint
        // event has arrived yet.
        benchmark::DoNotOptimize(view.grab());
        // The clock gives milliseconds and the library expects seconds, so 30 ms is passed as
        // 0.03. The view is destroyed after this line, outside the measured time.
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// Plain Qt: the foreshadowing, conflicts and characters read and their texts in one list, shown.
void PlainStructureShow(benchmark::State &state)
{
    StructureBook &made = book();
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        QStringList texts;
        // Joining the three fields lets one loop serve tables that keep their text under different
        // names.
        for (const QString &table : {Tables::foreshadowing, Tables::conflicts, Tables::characters})
            for (const Record &record : made.db.where(table, QStringLiteral("bookId"), toUtf8(made.bookId)))
                texts.append(textField(record, "description") + textField(record, "title") +
                             textField(record, "name"));
        QListWidget list;
        list.addItems(texts);
        // The same size as the structure view gets in open, so both paint an equal area.
        list.resize(1180, 900);
        list.show();
        benchmark::DoNotOptimize(list.grab());
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// The timeline alerts: the chapters' tags read (off the interface thread in the view) and the
// alerts worked out from them.
void TimelineAlerts(benchmark::State &state)
{
    StructureBook &made = book();
    // Read once before the loop, so the timings hold only the chapter tags and the alerts made
    // from them.
    const std::vector<Record> characters =
        made.db.where(Tables::characters, QStringLiteral("bookId"), toUtf8(made.bookId));
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        // The tags are read by a direct call on this thread, so the thread's clock counts that
        // work together with the alerts.
        benchmark::DoNotOptimize(
            timelineAlerts(characters, StructureSession::chapterTags(made.db, made.bookId)));
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// The same rows read alone: each chapter's tags as stored.
void RawTagRead(benchmark::State &state)
{
    StructureBook &made = book();
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        // The query is constructed inside the timed part, so its setup counts as well as stepping
        // through the rows.
        ReadQuery rows(
            made.db,
            "SELECT json_extract(doc, '$.tags') FROM chapters WHERE bookId = ? ORDER BY sortOrder, createdAt",
            {made.bookId});
        // Adding up the lengths makes every row's text be fetched without parsing it here, and
        // gives the loop a result that cannot be optimised away.
        qsizetype bytes = 0;
        while (rows.next())
            bytes += qsizetype(rows.textView(0).size());
        benchmark::DoNotOptimize(bytes);
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// One key typed in the opening act's notes, with the repaint it causes.
void ActNotesKeystroke(benchmark::State &state)
{
    // The host is declared before the view, so it outlives the view that uses its workspace.
    bench::ViewHost host(book().db, book().bookId);
    StoryStructureView view(host.workspace, host.ai);
    open(view);
    // The lookup needs both this type and this object name, and yields null if either changes. It
    // must follow open, which brings up the structure tab.
    auto *notes = view.findChild<CommittedTextEdit *>(QStringLiteral("actNotes"));
    notes->setFocus();
    // The text is not reset between iterations, so each key lands in notes one letter longer than
    // before.
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(notes, &press);
        // The repaint is an event of its own, so it has to be processed before the time is taken.
        QCoreApplication::processEvents();
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
    // Leaving comes after the loop, so what it does is not part of a keystroke.
    view.leave();
}

// With manual time, the library takes the values given to SetIterationTime as its real time. The
// figures main reads through real are therefore CPU time of the interface thread, not time on the
// wall clock.
BENCHMARK(OpenStructureTab)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlainStructureShow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TimelineAlerts)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawTagRead)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ActNotesKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// The application object must exist before a benchmark creates a widget. Initialize takes the
// library's own options out of the arguments, and the runs start only at RunSpecifiedBenchmarks.
int main(int argc, char **argv)
{
    bench::BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Results are looked up by benchmark name, so these strings must match the registered
    // functions. The limits are printed for comparison only and do not affect the exit status.
    bench::MedianReporter reporter([](const bench::MedianReporter &r) {
        std::printf("OpenStructureTab (%d chapters, %d characters, %d foreshadowing, %d conflicts, "
                    "interface-thread CPU): %.2f ms (limit 50 ms)\n",
                    kChapters, kCharacters, kForeshadowing, kConflicts, r.real("OpenStructureTab"));
        // An opening of 30 ms against 10 ms for the plain list prints 3.00.
        std::printf("OpenStructureTab / PlainStructureShow = %.2f\n",
                    r.real("OpenStructureTab") / r.real("PlainStructureShow"));
        std::printf("TimelineAlerts (%d chapters): %.2f ms (limit 20 ms)\n", kChapters,
                    r.real("TimelineAlerts"));
        std::printf("TimelineAlerts / RawTagRead = %.2f\n", r.real("TimelineAlerts") / r.real("RawTagRead"));
        std::printf("ActNotesKeystroke: %.2f ms (limit 4 ms)\n", r.real("ActNotesKeystroke"));
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
