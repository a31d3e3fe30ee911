// The characters view with 300 characters, 2,000 relations and 3,000 chapters: one keystroke in
// the list search (filter and refill of the rows) against filtering the same records alone, and
// the appearance scan of the chapters against reading them alone; and selecting another character
// (its appearances and the 3,000 chapter links laid out and painted), in interface-thread CPU,
// against plain Qt laying out and painting a list of the same 3,000 rows once; and opening the
// view and its graph tab, in interface-thread CPU, against plain Qt showing the cast in a list
// among seven tabs and QPainter drawing the same graph.
#include "benchapplication.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "storybible/chapterscan.h"
#include "storybible/characterlist.h"
#include "storybible/characterssession.h"
#include "storybible/characterwrites.h"
#include "storybible/relationshipgraph.h"
#include "storybible/ui/appearancespanel.h"
#include "storybible/ui/characterlistpanel.h"
#include "storybible/ui/charactersview.h"
#include "storybible/ui/relationshipgraphview.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "benchcast.h"
#include "benchviewhost.h"
#include "medianreporter.h"
#include "rawgraph.h"
#include "threadclock.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace tessaly;

namespace {

constexpr int kCharacters = 300;
constexpr int kRelations = 2000;
constexpr int kChapters = 3000;

struct FullCast
{
    QTemporaryDir dir;
    Database db;
    QString bookId = newRecordId();
    QStringList names;
    QStringList ids;

    FullCast()
    {
        db.open(dir.filePath(QStringLiteral("TessalyDb.sqlite")));
        ids = bench::addCast(db, bookId, kCharacters, kRelations);
        for (int i = 0; i < kCharacters; ++i)
            names.append(QStringLiteral("角色%1").arg(i));
        std::vector<Record> chapters;
        const std::string prose(3000, 'x');
        for (int i = 0; i < kChapters; ++i) {
            Record chapter = RecordDefaults::chapter(bookId, i);
            chapter["title"] = "第" + std::to_string(i) + "章";
            const char *named = i % 10 == 0 ? " 角色7 " : i % 10 == 1 ? " 角色8 " : "";
            chapter["content"] = "<p>" + prose + named + "</p>";
            chapters.push_back(std::move(chapter));
        }
        db.putMany(Tables::chapters, chapters);
    }
};

// Filled once, on the first call. The library may call a benchmark function several times to
// settle its iteration count, and must not pay for the filling each time.
FullCast &cast()
{
    static FullCast full;
    return full;
}

// 角 is in all 300 names, 角色1 in 111 of them (1, 10 to 19 and 100 to 199), and the empty text
// stands for a cleared search. Neighbouring steps differ, also when the cycle starts again, so no
// step repeats the filter already set.
const QString queries[] = {QStringLiteral("角"), QStringLiteral("角色1"), QStringLiteral("shadow"),
                           QString()};

void SearchKeystroke(benchmark::State &state)
{
    FullCast &full = cast();
    CharactersSession session(full.db);
    session.setBook(full.bookId);
    CharacterListPanel panel(session);
    QObject::connect(&session, &CharactersSession::listChanged, &panel, &CharacterListPanel::showList);
    panel.showList();
    int step = 0;
    for (auto _ : state)
        session.setFilter({queries[step++ % 4], {}, {}});
}

// The same filtering of the same records, without the session and the rows.
void FilterOnly(benchmark::State &state)
{
    FullCast &full = cast();
    // Read once before the loop, so that the store plays no part in the time.
    const std::vector<Record> characters =
        full.db.where(Tables::characters, QStringLiteral("bookId"), toUtf8(full.bookId));
    int step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(filterCharacters(characters, {queries[step++ % 4], {}, {}}));
}

void AppearanceScan(benchmark::State &state)
{
    FullCast &full = cast();
    for (auto _ : state)
        benchmark::DoNotOptimize(ChapterScan::run(full.db, full.bookId, {QStringLiteral("角色7")}));
}

// Reading the chapters alone.
void ChapterRead(benchmark::State &state)
{
    FullCast &full = cast();
    for (auto _ : state)
        benchmark::DoNotOptimize(full.db.chaptersOfBook(full.bookId));
}

// Two characters in turn, each named in its own 300 chapters.
void SelectCharacter(benchmark::State &state)
{
    FullCast &full = cast();
    CharactersSession session(full.db);
    session.setBook(full.bookId);
    AppearancesPanel panel(session);
    for (auto changed : {&CharactersSession::selectionChanged, &CharactersSession::chaptersChanged})
        QObject::connect(&session, changed, &panel, &AppearancesPanel::load);
    panel.resize(760, 900);
    panel.show();
    const QString chosen[] = {full.ids[7], full.ids[8]};
    int step = 0;
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        QEventLoop scanned;
        QObject::connect(&session, &CharactersSession::chaptersChanged, &scanned, &QEventLoop::quit);
        session.select(chosen[step++ % 2]);
        if (session.chapters().isRunning())
            scanned.exec(); // the scan runs on its own thread; this one sleeps
        benchmark::DoNotOptimize(panel.grab());
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// Plain Qt: a list of the same 3,000 two-line rows and a label, laid out and painted once.
void PlainListShow(benchmark::State &state)
{
    FullCast &full = cast();
    QStringList rows;
    const ChapterScan::Result scan = ChapterScan::run(full.db, full.bookId, {});
    for (const ChapterScan::Chapter &chapter : scan.chapters)
        rows.append(chapter.title + QStringLiteral("\nChapter 1 · 2,400 words · —"));
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        QWidget panel;
        auto *label = new QLabel(QStringLiteral("Chapters 8, 18, 28 · Auto"), &panel);
        auto *list = new QListView(&panel);
        list->setUniformItemSizes(true);
        QStringListModel model(rows);
        list->setModel(&model);
        auto *layout = new QVBoxLayout(&panel);
        layout->addWidget(label);
        layout->addWidget(list);
        panel.resize(760, 900);
        panel.show();
        benchmark::DoNotOptimize(panel.grab());
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// Until the cast is read and the chapters scanned; the thread sleeps while it waits.
void settle(CharactersView &view)
{
    QEventLoop loop;
    while (view.session()->characters().size() < std::size_t(kCharacters) ||
           view.session()->chapters().isRunning())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

void open(CharactersView &view)
{
    view.resize(1180, 760);
    view.show();
    view.enter({QStringLiteral("characters"), {}});
    settle(view);
}

// The view opened on the book, read and painted.
void OpenView(benchmark::State &state)
{
    bench::ViewHost host(cast().db, cast().bookId);
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        CharactersView view(host.workspace, host.ai);
        open(view);
        benchmark::DoNotOptimize(view.grab());
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// Plain Qt: the 300 names in a list beside seven tabs, laid out and painted.
void PlainCastShow(benchmark::State &state)
{
    QStringList names = cast().names;
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        QWidget window;
        auto *list = new QListWidget(&window);
        list->addItems(names);
        auto *tabs = new QTabWidget(&window);
        for (int tab = 0; tab < 7; ++tab)
            tabs->addTab(new QWidget, QStringLiteral("Tab %1").arg(tab));
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(tabs, 2);
        window.resize(1180, 760);
        window.show();
        benchmark::DoNotOptimize(window.grab());
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// The graph tab opened for the first time in an opened view, drawn and painted.
void OpenGraphTab(benchmark::State &state)
{
    bench::ViewHost host(cast().db, cast().bookId);
    for (auto _ : state) {
        CharactersView view(host.workspace, host.ai);
        open(view);
        benchmark::DoNotOptimize(view.grab());
        const double start = bench::threadMilliseconds();
        view.tabs()->setCurrentIndex(int(CharactersView::Tab::Graph));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view.grab());
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// QPainter drawing the same graph once.
void RawGraphOfCast(benchmark::State &state)
{
    FullCast &full = cast();
    RelationshipGraph graph;
    graph.setCharacters(full.db.where(Tables::characters, QStringLiteral("bookId"), toUtf8(full.bookId)));
    const std::vector<RelationshipGraph::Line> lines =
        graph.lines(full.db.where(Tables::characterRelations, QStringLiteral("bookId"), toUtf8(full.bookId)));
    const std::vector<RelationshipGraph::Node> nodes = graph.nodes();
    QImage image(RelationshipGraphView::boxWidth, RelationshipGraphView::boxHeight,
                 QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        bench::paintRawGraph(image, lines, nodes);
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

BENCHMARK(OpenView)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlainCastShow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OpenGraphTab)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawGraphOfCast)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SelectCharacter)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlainListShow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(AppearanceScan)->Unit(benchmark::kMillisecond);
BENCHMARK(ChapterRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter([](const bench::MedianReporter &r) {
        std::printf("SearchKeystroke (%d characters, %d relations): %.2f ms real\n", kCharacters, kRelations,
                    r.real("SearchKeystroke"));
        std::printf("SearchKeystroke / FilterOnly = %.2f real\n",
                    r.real("SearchKeystroke") / r.real("FilterOnly"));
        std::printf("OpenView (%d characters, %d relations, %d chapters, interface-thread CPU): %.2f ms "
                    "(limit 50 ms)\n",
                    kCharacters, kRelations, kChapters, r.real("OpenView"));
        std::printf("OpenView / PlainCastShow = %.2f\n", r.real("OpenView") / r.real("PlainCastShow"));
        std::printf("OpenGraphTab (interface-thread CPU): %.2f ms (limit 50 ms)\n", r.real("OpenGraphTab"));
        std::printf("OpenGraphTab / RawGraphOfCast = %.2f\n",
                    r.real("OpenGraphTab") / r.real("RawGraphOfCast"));
        std::printf("SelectCharacter (%d chapters, interface-thread CPU): %.2f ms (limit 30 ms)\n", kChapters,
                    r.real("SelectCharacter"));
        std::printf("SelectCharacter / PlainListShow = %.2f\n",
                    r.real("SelectCharacter") / r.real("PlainListShow"));
        std::printf("AppearanceScan (%d chapters, off the interface thread): %.2f ms real\n", kChapters,
                    r.real("AppearanceScan"));
        std::printf("AppearanceScan / ChapterRead = %.2f real\n",
                    r.real("AppearanceScan") / r.real("ChapterRead"));
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
