// The writing-progress view: opening it with many projects against opening it with none, and the
// interface thread's processor time while it stands shown (or hidden) with a long streak against
// the same view with no streak to animate.
#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/toastcenter.h"
#include "app/workspace.h"
#include "benchapplication.h"
#include "progress/ui/progressview.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/recorddefaults.h"
#include "store/sessionstore.h"
#include "store/tablenames.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include "medianreporter.h"
#include "threadclock.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace tessaly;

namespace {

const QString kBook = QStringLiteral("bench-book");

// A book written on its last `streak` days, and `projects` other books each with a deadline and a
// few chapters, in a fresh workspace with every service the view is given in the window.
struct ProgressWorkspace
{
    QTemporaryDir dir;
    Database db;
    PreferenceStore store{dir.filePath(QStringLiteral("preferences.ini"))};
    Preferences preferences{store};
    SessionStore session;
    AppEvents events;
    CurrentBook currentBook;
    ToastCenter toasts;
    Workspace workspace{db, preferences, session, events, currentBook, toasts};

    ProgressWorkspace(int projects, int streak)
    {
        db.open(dir.filePath(QStringLiteral("bench.sqlite")));
        std::vector<Record> books, chapters, logs, deadlines;
        for (int i = 0; i <= projects; ++i) {
            const QString id = i == 0 ? kBook : QStringLiteral("book-%1").arg(i);
            books.push_back({{"id", toUtf8(id)}, {"title", toUtf8(QStringLiteral("長篇 %1").arg(i))}});
            for (int c = 0; c < 3; ++c) {
                Record chapter = RecordDefaults::chapter(id, c);
                chapter["wordCount"] = 3000;
                // Written before today: today's goal is not reached, so no celebration plays.
                chapter["updatedAt"] = "2020-01-01T00:00:00.000Z";
                chapters.push_back(std::move(chapter));
            }
            if (i > 0)
                deadlines.push_back({{"bookId", toUtf8(id)},
                                     {"deadline", toUtf8(Clock::todayKey())},
                                     {"targetWordCount", 100000}});
        }
        for (int back = 0; back < streak; ++back) {
            const QString day = Clock::nowUtc().addDays(-back).toString(QStringLiteral("yyyy-MM-dd"));
            logs.push_back({{"id", toUtf8(day + QStringLiteral("-") + kBook)},
                            {"date", toUtf8(day)},
                            {"bookId", toUtf8(kBook)},
                            {"words", 800},
                            {"sessionCount", 0}});
        }
        db.putMany(Tables::books, books);
        db.putMany(Tables::chapters, chapters);
        if (!logs.empty())
            db.putMany(Tables::writingLogs, logs);
        if (!deadlines.empty())
            db.putMany(Tables::projects, deadlines);
        currentBook.setId(kBook);
    }

    std::unique_ptr<ProgressView> open()
    {
        auto view = std::make_unique<ProgressView>(workspace);
        view->resize(1280, 900);
        view->show();
        view->enter({QStringLiteral("progress"), {}});
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return view;
    }
};

// Runs the event loop for a while; the interface thread's processor time spent, in ms.
double cpuWhileRunning(int ms)
{
    const double start = bench::threadMilliseconds();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return bench::threadMilliseconds() - start;
}

// Built, shown and on screen with every card filled: the interface thread's own time.
void BM_OpenProgress(benchmark::State &state)
{
    ProgressWorkspace workspace(int(state.range(0)), 5);
    workspace.open().reset(); // the first opening loads fonts and styles once
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        auto view = workspace.open();
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
        view.reset();
    }
}
BENCHMARK(BM_OpenProgress)
    ->Arg(0)
    ->Arg(500)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Processor time of the second second after opening (the first holds the streak's one pulse),
// shown, or after leaving the view.
enum class After { Shown, Left };

void BM_SecondAfterOpening(benchmark::State &state, int streak, After after)
{
    ProgressWorkspace workspace(0, streak);
    for (auto _ : state) {
        auto view = workspace.open();
        if (after == After::Left) {
            view->leave();
            view->hide();
        }
        cpuWhileRunning(1000);
        state.SetIterationTime(cpuWhileRunning(1000) / 1e3);
    }
}
BENCHMARK_CAPTURE(BM_SecondAfterOpening, no_streak, 0, After::Shown)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_SecondAfterOpening, streak_5, 5, After::Shown)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_SecondAfterOpening, streak_5_left, 5, After::Left)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter([](const bench::MedianReporter &r) {
        const double none = r.real("BM_OpenProgress/0");
        const double few = r.real("BM_OpenProgress/500");
        const double many = r.real("BM_OpenProgress/2000");
        std::printf("BM_OpenProgress: 0 projects %.1f ms, 500 %.1f ms, 2,000 %.1f ms interface-thread CPU "
                    "(limit 50 ms); 2,000 / 0 = %.2f, 2,000 / 500 = %.2f (linear: at most 4)\n",
                    none, few, many, many / none, many / few);
        const double idle = r.real("BM_SecondAfterOpening/no_streak");
        const double streak = r.real("BM_SecondAfterOpening/streak_5");
        const double left = r.real("BM_SecondAfterOpening/streak_5_left");
        std::printf("BM_SecondAfterOpening: no streak %.2f ms, streak of 5 %.2f ms, after leaving %.2f ms "
                    "CPU in the second second; streak / no streak = %.2f (idle: about 1)\n",
                    idle, streak, left, streak / idle);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
