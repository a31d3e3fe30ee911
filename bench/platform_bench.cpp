// The platform-stats view with ten platforms, two years of daily entries (7,300) and 3,000
// chapters: opening it, switching the calendar's month, and computing the due list and the
// reminder list, each against the raw read of the statistics entries the view shows.
#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/reminderlist.h"
#include "app/toastcenter.h"
#include "app/ui/updatecalendarwidget.h"
#include "app/workspace.h"
#include "benchapplication.h"
#include "progress/ui/platformstatsview.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/readquery.h"
#include "store/recorddefaults.h"
#include "store/sessionstore.h"
#include "store/tablenames.h"

#include <QApplication>
#include <QTemporaryDir>

#include "medianreporter.h"
#include "threadclock.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace tessaly;

namespace {

// Rows for one book are seeded into a temporary SQLite file through a workspace that all four
// benchmarks share. Each benchmark reads the thread clock itself and hands the difference over as
// manual time, so the reported real time is this thread's processor time. The reporter then looks
// the figures up by function name and divides them by the raw read.
const QString kBook = QStringLiteral("bench-book");
constexpr int kPlatforms = 10;
// With ten platforms this makes 10 x 730 = 7,300 entries, a total the summary text states
// literally, so change them together.
constexpr int kDays = 730;
constexpr int kChapters = 3000;

struct PlatformWorkspace
{
    // Declared first because the store's path is built from it, and so destroyed last, after the
    // database and store that live in the folder. The workspace comes last since it is given the
    // members above it.
    QTemporaryDir dir;
    Database db;
    PreferenceStore store{dir.filePath(QStringLiteral("preferences.ini"))};
    Preferences preferences{store};
    SessionStore session;
    AppEvents events;
    CurrentBook currentBook;
    ToastCenter toasts;
    Workspace workspace{db, preferences, session, events, currentBook, toasts};

    PlatformWorkspace()
    {
        db.open(dir.filePath(QStringLiteral("bench.sqlite")));
        db.put(Tables::books, Record{{"id", toUtf8(kBook)}, {"title", "長篇"}});
        std::vector<Record> chapters, platforms, entries;
        for (int c = 0; c < kChapters; ++c) {
            Record chapter = RecordDefaults::chapter(kBook, c);
            chapter["title"] = toUtf8(QStringLiteral("第%1章").arg(c + 1));
            chapters.push_back(std::move(chapter));
        }
        const QDate today = Clock::toLocal(Clock::nowUtc()).date();
        for (int p = 0; p < kPlatforms; ++p) {
            Record platform = RecordDefaults::platform(kBook);
            // Two different numbers from 0 to 6 for each platform: p = 5 gives 5 and 1. Over ten
            // platforms every number occurs at least twice.
            platform["recurringDays"] = Record::array({p % 7, (p + 3) % 7});
            // The id is taken here because the record is moved away on the next line, while the
            // entries below still need it.
            const QString platformId = fromUtf8(platform["id"].get<std::string>());
            platforms.push_back(std::move(platform));
            for (int back = 0; back < kDays; ++back) {
                Record entry = RecordDefaults::platformStat(kBook, platformId);
                entry["date"] = toUtf8(today.addDays(-back).toString(Qt::ISODate));
                // Views grow towards today, from 10 + p on the oldest day to 7,300 + p, and the
                // last digit tells the platform.
                entry["views"] = (kDays - back) * 10 + p;
                entry["subscribers"] = (kDays - back) / 3;
                // With fewer days than chapters the remainder is just the day's offset, so the
                // first 730 chapters are referenced, each once per platform.
                entry["chapterId"] = chapters[std::size_t(back % kChapters)]["id"];
                entries.push_back(std::move(entry));
            }
        }
        db.putMany(Tables::chapters, chapters);
        db.putMany(Tables::platforms, platforms);
        db.putMany(Tables::platformStats, entries);
        currentBook.setId(kBook);
    }

    std::unique_ptr<PlatformStatsView> open()
    {
        auto view = std::make_unique<PlatformStatsView>(workspace);
        view->resize(1280, 1600);
        view->show();
        view->enter({QStringLiteral("stats"), {}});
        // The second pass gives work queued during the first a chance to run before the view is
        // handed back.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return view;
    }
};

PlatformWorkspace &shared()
{
    // Built on the first call, which comes from inside a benchmark and therefore after main has
    // made the application.
    static PlatformWorkspace workspace;
    return workspace;
}

// The entries' fields the view shows, straight from SQLite.
qint64 rawRead(const Database &db)
{
    qint64 sum = 0;
    // All six columns are selected so that the JSON extraction is part of the baseline, though
    // only the views, column 4 counting from zero, are summed.
    ReadQuery query(
        db,
        "SELECT key, platformId, date, json_extract(doc, '$.chapterId'), json_extract(doc, '$.views'), "
        "json_extract(doc, '$.subscribers') FROM platformStats WHERE bookId = ?",
        {kBook});
    while (query.next())
        sum += query.integer(4);
    return sum;
}

void BM_RawRead(benchmark::State &state)
{
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        benchmark::DoNotOptimize(rawRead(shared().db));
        // Manual time is given in seconds, so 12 ms is passed as 0.012.
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}
BENCHMARK(BM_RawRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// Built, shown and painted with every card filled: the interface thread's own time.
void BM_OpenView(benchmark::State &state)
{
    shared().open().reset(); // the first opening loads fonts and styles once
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        auto view = shared().open();
        // Grabbing renders the whole view into a pixmap, which puts painting inside the timed
        // span.
        view->grab();
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
        // Destroyed after the time is taken, so teardown is not counted.
        view.reset();
    }
}
BENCHMARK(BM_OpenView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_MonthSwitch(benchmark::State &state)
{
    auto view = shared().open();
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        // The same view is kept, so each iteration moves on from the month the last one reached.
        view->calendar()->showPrevious();
        view->calendar()->grab();
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}
BENCHMARK(BM_MonthSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

void BM_DueAndReminders(benchmark::State &state)
{
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        // Both lists are computed in one sample, so the limit of 5 ms applies to their sum.
        benchmark::DoNotOptimize(ReminderList::dueToday(shared().db));
        benchmark::DoNotOptimize(ReminderList::build(shared().db));
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}
BENCHMARK(BM_DueAndReminders)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

} // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Called once the runs are over. A benchmark left out by a filter yields NaN, which carries
    // through to its ratios.
    bench::MedianReporter reporter([](const bench::MedianReporter &r) {
        const double raw = r.real("BM_RawRead");
        const double open = r.real("BM_OpenView");
        const double month = r.real("BM_MonthSwitch");
        const double due = r.real("BM_DueAndReminders");
        std::printf("raw read of 7,300 entries %.2f ms; opening the view %.1f ms (limit 50) = %.1f x raw; "
                    "month switch %.2f ms (limit 10) = %.2f x raw; due today and reminder list %.2f ms "
                    "(limit 5) = %.2f x raw\n",
                    raw, open, open / raw, month, month / raw, due, due / raw);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
