// The characters view with 300 characters, 2,000 relations and 3,000 chapters: one keystroke in
// the list search (filter and refill of the rows) against filtering the same records alone, and
// the appearance scan of the chapters against reading them alone; and selecting another character
// (its appearances and the 3,000 chapter links laid out and painted), in interface-thread CPU,
// against plain Qt laying out and painting a list of the same 3,000 rows once.
#include "app/toastcenter.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "storybible/chapterscan.h"
#include "storybible/characterlist.h"
#include "storybible/characterssession.h"
#include "storybible/characterwrites.h"
#include "storybible/ui/appearancespanel.h"
#include "storybible/ui/characterlistpanel.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "medianreporter.h"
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
    ToastCenter toasts;
    QString bookId = newRecordId();
    QStringList names;
    QStringList ids;

    FullCast()
    {
        db.open(dir.filePath(QStringLiteral("TessalyDb.sqlite")));
        std::vector<Record> characters;
        for (int i = 0; i < kCharacters; ++i) {
            Record character = RecordDefaults::character(bookId);
            character["name"] = "角色" + std::to_string(i);
            character["faction"] = i % 2 ? "青雲門" : "Shadow Sect";
            character["aliases"] = Record::array({"別名" + std::to_string(i)});
            ids.append(textField(character, "id"));
            names.append(textField(character, "name"));
            characters.push_back(std::move(character));
        }
        db.putMany(Tables::characters, characters);
        std::vector<Record> relations;
        for (int i = 0; i < kRelations; ++i)
            relations.push_back(CharacterWrites::newRelation(bookId, ids[i % kCharacters],
                                                             ids[(i * 7 + 1) % kCharacters], {"friend"}));
        db.putMany(Tables::characterRelations, relations);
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

FullCast &cast()
{
    static FullCast full;
    return full;
}

const QString queries[] = {QStringLiteral("角"), QStringLiteral("角色1"), QStringLiteral("shadow"),
                           QString()};

void SearchKeystroke(benchmark::State &state)
{
    FullCast &full = cast();
    CharactersSession session(full.db, full.toasts);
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
    CharactersSession session(full.db, full.toasts);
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

BENCHMARK(SelectCharacter)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlainListShow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(AppearanceScan)->Unit(benchmark::kMillisecond);
BENCHMARK(ChapterRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter([](const bench::MedianReporter &r) {
        std::printf("SearchKeystroke (%d characters, %d relations): %.2f ms real\n", kCharacters, kRelations,
                    r.real("SearchKeystroke"));
        std::printf("SearchKeystroke / FilterOnly = %.2f real\n",
                    r.real("SearchKeystroke") / r.real("FilterOnly"));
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
