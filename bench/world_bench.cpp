// The world-building view of a book with 500 entries (100 timeline events, 50 with images): opening
// the view, one keystroke in the search and showing another entry, each in interface-thread CPU,
// against reading the same rows raw; and the world PDF of the 500 entries, in real time.
#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/downscaledimage.h"
#include "app/toastcenter.h"
#include "app/workspace.h"
#include "benchapplication.h"
#include "export/documentpdf.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/recorddefaults.h"
#include "store/sessionstore.h"
#include "store/tablenames.h"
#include "storybible/ui/worldbuildingview.h"
#include "storybible/worlddocument.h"
#include "storybible/worldsession.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "medianreporter.h"
#include "threadclock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

using namespace tessaly;

namespace {

constexpr int kEntries = 500;
constexpr int kTimeline = 100;
constexpr int kImages = 50;
const char *const kOtherKinds[] = {"location", "faction", "custom"};

// Paints one flat 800 by 450 JPEG and returns it as a data URL. The seed sets the hue, wrapped to
// the 0 to 359 that fromHsv accepts: seed 60 gives 420 % 360 = 60.
QString pictureDataUrl(int seed)
{
    QImage image(800, 450, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(seed * 7 % 360, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 70);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

// One book with its entries and pictures in a temporary database, shared by the benchmarks through
// world(). dir comes before db, so the database is destroyed before its folder is removed. ids
// keeps the entry ids in creation order, so ids[i] is the entry named "Entry i".
struct World
{
    QTemporaryDir dir;
    Database db;
    QString bookId = newRecordId();
    QStringList ids;

    World()
    {
        db.open(dir.filePath(QStringLiteral("TessalyDb.sqlite")));
        db.put(Tables::books, {{"id", toUtf8(bookId)}, {"title", "Azure Sky"}});
        std::vector<Record> entries;
        std::vector<Record> assets;
        const std::string lore = "<p>" + std::string(400, 'x') + " 城池與宗門的傳說。</p><p>More lore.</p>";
        for (int i = 0; i < kEntries; ++i) {
            const bool timeline = i < kTimeline;
            // Entries 0 to 99 are timeline events; the rest rotate through the three other kinds,
            // entry 100 being a faction since 100 % 3 is 1.
            Record entry = RecordDefaults::worldEntry(bookId, timeline ? "timeline" : kOtherKinds[i % 3]);
            entry["name"] = "Entry " + std::to_string(i);
            entry["description"] = lore;
            entry["tags"] = Record::array({"Sword", "tag" + std::to_string(i % 7)});
            entry["customCategory"] = "Category " + std::to_string(i % 5);
            // The minutes run from 10 to 59, which keeps them at two digits and the timestamp well
            // formed.
            entry["updatedAt"] = "2026-03-05T10:" + std::to_string(10 + i % 50) + ":00.000Z";
            if (timeline) {
                entry["timelineDate"] = "Year " + std::to_string(i);
                entry["eventTitle"] = "Event " + std::to_string(i);
            }
            // 500 / 50 makes every tenth entry, 0, 10, 20 up to 490, carry a picture: 50 in total,
            // 10 of them on timeline events.
            if (i % (kEntries / kImages) == 0) {
                const QString assetId = newRecordId();
                entry["imageAssetId"] = toUtf8(assetId);
                assets.push_back({{"id", toUtf8(assetId)},
                                  {"ownerType", "world"},
                                  {"ownerId", entry["id"]},
                                  {"kind", "image"},
                                  {"name", "p.jpg"},
                                  {"mimeType", "image/jpeg"},
                                  {"data", toUtf8(pictureDataUrl(i))}});
            }
            ids.append(textField(entry, "id"));
            entries.push_back(std::move(entry));
        }
        db.putMany(Tables::worldEntries, entries);
        db.putMany(Tables::assets, assets);
    }
};

// Built on the first call and kept. Google Benchmark may call a benchmark function several times
// while it settles the iteration count, and the callers fetch the world before their loops, so
// filling the database is neither repeated nor timed.
World &world()
{
    static World full;
    return full;
}

// Members are built in the order they are declared, so preferences must follow its store, and
// workspace must follow what it is handed.
struct ViewHost
{
    PreferenceStore preferenceStore;
    Preferences preferences{preferenceStore};
    SessionStore sessionStore;
    AppEvents events;
    CurrentBook currentBook;
    ToastCenter toasts;
    Workspace workspace;

    explicit ViewHost(World &full)
        : workspace{full.db, preferences, sessionStore, events, currentBook, toasts}
    {
        // Callers open their view only after this, so it finds the book already current.
        currentBook.setId(full.bookId);
    }
};

// Shows the view at a fixed size, so the painted area is the same in each benchmark, then runs the
// events that showing and entering left pending. OpenView times this; SearchKeystroke and
// SelectEntry do it before their loops.
void open(WorldBuildingView &view)
{
    view.resize(1180, 760);
    view.show();
    view.enter({QStringLiteral("world"), {}});
    QCoreApplication::processEvents();
}

// The view opened on the book, read and painted.
void OpenView(benchmark::State &state)
{
    ViewHost host(world());
    for (auto _ : state) {
        // The clock starts before the view is constructed, so building its widgets counts as part
        // of opening it.
        const double start = bench::threadMilliseconds();
        WorldBuildingView view(host.workspace);
        open(view);
        // grab() renders the widget into a pixmap at once, which brings layout and painting into
        // the measured time without waiting for a paint event.
        benchmark::DoNotOptimize(view.grab());
        // The library takes seconds, hence the division. The view is destroyed only after this, at
        // the end of the pass, so tearing it down is not counted.
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// Neighbouring entries differ, and so do the last and the first, so cycling through them changes
// the search text at each step.
const QString queries[] = {QStringLiteral("e"), QStringLiteral("entry 1"), QStringLiteral("城"), QString()};

// One keystroke: the list filtered, refilled and painted.
void SearchKeystroke(benchmark::State &state)
{
    ViewHost host(world());
    WorldBuildingView view(host.workspace);
    open(view);
    int step = 0;
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        // Starts from the filter in force and replaces only the search text, leaving its other
        // settings as they were.
        WorldFilter filter = view.session()->filter();
        filter.search = queries[step++ % 4];
        view.session()->setFilter(filter);
        benchmark::DoNotOptimize(view.grab());
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// Another entry shown in the editor (every other one with its image) and painted.
void SelectEntry(benchmark::State &state)
{
    World &full = world();
    ViewHost host(full);
    WorldBuildingView view(host.workspace);
    open(view);
    // Entries 100, 101 and 102, the first ones past the timeline events. Entry 100 carries a
    // picture, as 100 % 10 is 0; the other two do not.
    const QString chosen[] = {full.ids[kTimeline], full.ids[kTimeline + 1], full.ids[kTimeline + 2]};
    int step = 0;
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        // Cycling through three different ids means the entry asked for is never the one selected
        // the step before.
        view.session()->select(chosen[step++ % 3]);
        benchmark::DoNotOptimize(view.grab());
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// The session's read of the list's fields of the same rows, with the list arranged.
void ListRead(benchmark::State &state)
{
    World &full = world();
    WorldSession session(full.db);
    // Set before the loop, so the timed part is the refresh alone.
    session.setBook(full.bookId);
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        session.query()->refresh();
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// The raw read of the same rows, whole.
void RawRead(benchmark::State &state)
{
    World &full = world();
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        // Fetches the 500 rows with their long descriptions and turns them into records. It is the
        // yardstick main() divides the other figures by.
        benchmark::DoNotOptimize(
            full.db.where(Tables::worldEntries, QStringLiteral("bookId"), toUtf8(full.bookId)));
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// The longest stretch of the PDF's work between two progress reports, when the window cannot
// repaint, in milliseconds.
double g_longestPause = 0;

// The world PDF of the 500 entries, read, built and written.
void WorldPdf(benchmark::State &state)
{
    World &full = world();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Reading the sources falls within the measured time, and within the first pause too,
        // because the clock is already running.
        const std::optional<WorldDocumentSources> sources = WorldDocumentSources::read(full.db, full.bookId);
        // The document goes to memory, so the speed of the disk does not enter the figure.
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        qint64 last = 0;
        const DocumentPdfResult written =
            writeDocumentPdf(out, worldDocument(*sources, QStringLiteral("en")), [&](int, int) {
                // Each report closes a stretch and opens the next. With reports at 40 and 95 ms
                // and the end at 180, the stretches are 40, 55 and 85, and 85 is kept.
                g_longestPause = std::max(g_longestPause, double(clock.elapsed() - last));
                last = clock.elapsed();
                return true;
            });
        // The work after the last report has no callback to close it, so it is measured here.
        g_longestPause = std::max(g_longestPause, double(clock.elapsed() - last));
        state.counters["pages"] = written.pages;
    }
}

// With manual time the library reports the seconds given to SetIterationTime as real time, so
// real() in main() yields thread CPU for these five.
BENCHMARK(OpenView)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SearchKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SelectEntry)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ListRead)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawRead)->UseManualTime()->Unit(benchmark::kMillisecond);
// No manual time here: this one is judged by the wall clock, and a single pass is enough for work
// this long.
BENCHMARK(WorldPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Comes before the benchmarks run, as Qt widgets need a living application object.
    bench::BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter([](const bench::MedianReporter &r) {
        // The ratios below are taken against this, which makes runs on faster and slower machines
        // easier to compare.
        const double raw = r.real("RawRead");
        std::printf("RawRead (%d entries, whole): %.2f ms\n", kEntries, raw);
        std::printf("ListRead (the list's fields): %.2f ms, / RawRead = %.2f\n", r.real("ListRead"),
                    r.real("ListRead") / raw);
        // Limits are printed beside the figures for the reader; nothing here compares them, and
        // the exit code stays 0.
        for (const char *name : {"OpenView", "SearchKeystroke", "SelectEntry"})
            std::printf("%s (interface-thread CPU): %.2f ms (limit 16 ms), / RawRead = %.2f\n", name,
                        r.real(name), r.real(name) / raw);
        std::printf("WorldPdf (%d entries, %d images): %.0f ms real (limit 10000 ms), longest pause between "
                    "progress reports %.0f ms\n",
                    kEntries, kImages, r.real("WorldPdf"), g_longestPause);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
