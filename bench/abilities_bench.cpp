// The abilities-and-items view with 1,000 abilities, 1,000 items and 3,000 chapters, in
// interface-thread CPU: opening it (read, laid out and painted), one keystroke in the name search
// (filter and refill of the rows) and switching the selection (the editor with its 3,000 chapter
// choices and chips filled and painted), each against the raw read of the same rows.
#include "benchapplication.h"
#include "store/database.h"
#include "store/readquery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "storybible/abilitiessession.h"
#include "storybible/ui/abilitiesview.h"

#include <QApplication>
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

// Fills one temporary database once, through library(), and opens every view on the shared host()
// over it. The three view benchmarks and the raw read take the calling thread's clock around their
// work in each iteration and hand the difference to the benchmark library as manual time. The
// views paint through grab(), so painting falls inside the measured part without waiting for a
// paint event. At the end main divides each view's figure by that of RawRowsRead, which reads the
// same book's rows with plain SQL.
constexpr int kAbilities = 1000;
constexpr int kItems = 1000;
constexpr int kChapters = 3000;
constexpr int kCharacters = 100;

struct FullLibrary
{
    // Members are destroyed in reverse order, so db goes before dir removes the folder that holds
    // its file. Keep dir declared first.
    QTemporaryDir dir;
    Database db;
    QString bookId = newRecordId();
    QStringList chapterIds;

    FullLibrary()
    {
        db.open(dir.filePath(QStringLiteral("TessalyDb.sqlite")));
        // No relations are added: the abilities and items below need nothing but the ids, which
        // come back in creation order.
        const QStringList cast = bench::addCast(db, bookId, kCharacters, 0);
        std::vector<Record> chapters;
        const std::string prose(3000, 'x');
        for (int i = 0; i < kChapters; ++i) {
            Record chapter = RecordDefaults::chapter(bookId, i);
            chapter["title"] = "第" + std::to_string(i) + "章";
            chapter["content"] = "<p>" + prose + "</p>";
            // The ids are collected before any ability is built, because the abilities refer to
            // chapters by id.
            chapterIds.append(textField(chapter, "id"));
            chapters.push_back(std::move(chapter));
        }
        db.putMany(Tables::chapters, chapters);
        std::vector<Record> abilities;
        for (int i = 0; i < kAbilities; ++i) {
            Record ability = RecordDefaults::ability(bookId);
            ability["name"] = "劍式" + std::to_string(i);
            // The index wraps over 100 characters, so each of them gets ten abilities: character 7
            // has abilities 7, 107, up to 907.
            ability["characterId"] = toUtf8(cast[i % kCharacters]);
            ability["description"] = std::string(400, 'd');
            ability["firstChapterId"] = toUtf8(chapterIds[i % kChapters]);
            // The factors 3 and 7 spread the references over the book, and the modulo keeps them
            // in range. Ability 999 starts in chapter 999 and also names chapters 2997 and 993
            // (6993 % 3000); ability 0 names chapter 0 all three times.
            ability["otherChapterIds"] = Record::array(
                {toUtf8(chapterIds[(i * 3) % kChapters]), toUtf8(chapterIds[(i * 7) % kChapters])});
            abilities.push_back(std::move(ability));
        }
        db.putMany(Tables::abilities, abilities);
        std::vector<Record> items;
        for (int i = 0; i < kItems; ++i) {
            Record item = RecordDefaults::item(bookId);
            item["name"] = "法寶" + std::to_string(i);
            item["ownerCharacterId"] = toUtf8(cast[i % kCharacters]);
            item["effect"] = std::string(400, 'e');
            items.push_back(std::move(item));
        }
        db.putMany(Tables::items, items);
    }
};

FullLibrary &library()
{
    static FullLibrary full;
    return full;
}

// One host for every benchmark: the system keychain may still answer a host's reads after it went.
bench::ViewHost &host()
{
    // Evaluating the arguments completes the library first, so the library is also destroyed after
    // the host that refers to its database.
    static bench::ViewHost shared(library().db, library().bookId);
    return shared;
}

void open(AbilitiesView &view)
{
    view.resize(1180, 760);
    view.show();
    view.enter({QStringLiteral("abilities"), {}});
    // Handles the events already posted by show() and enter(), so that their work belongs to the
    // opening and does not spill into what the caller does next.
    QCoreApplication::processEvents();
}

void OpenView(benchmark::State &state)
{
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        AbilitiesView view(host().workspace, host().ai);
        open(view);
        benchmark::DoNotOptimize(view.grab());
        // The clock yields milliseconds and the benchmark library expects seconds: 12 ms is passed
        // as 0.012. The view is destroyed after this line, so its teardown is not counted.
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// Neighbouring entries differ, also across the wrap, so no step repeats the query before it. As
// substrings, the first occurs in all 1,000 ability names, the second in 111 (1, 10 to 19, 100 to
// 199) and the third in 11 (12, 120 to 129); none of the three occurs in an item name.
const QString queries[] = {QStringLiteral("劍"), QStringLiteral("劍式1"), QStringLiteral("劍式12"),
                           QString()};

void SearchKeystroke(benchmark::State &state)
{
    AbilitiesView view(host().workspace, host().ai);
    open(view);
    int step = 0;
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        // The 4 must equal the length of queries.
        view.session()->setFilter({queries[step++ % 4]});
        benchmark::DoNotOptimize(view.grab());
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

void SwitchSelection(benchmark::State &state)
{
    AbilitiesView view(host().workspace, host().ai);
    open(view);
    const std::vector<Record> &rows = view.session()->rows();
    // Needs at least 21 rows, read by the time open() returns. The ids are copied out here, so the
    // loop does not depend on the rows staying as they are.
    const QString chosen[] = {textField(rows[10], "id"), textField(rows[20], "id")};
    int step = 0;
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        // Alternating between two ids makes every iteration a real change of selection.
        view.session()->select(chosen[step++ % 2]);
        benchmark::DoNotOptimize(view.grab());
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// The raw read of the rows the view lists: the same fields of both tables, parsed.
void RawRowsRead(benchmark::State &state)
{
    FullLibrary &full = library();
    for (auto _ : state) {
        const double start = bench::threadMilliseconds();
        std::vector<Record> rows;
        // The -> operator yields JSON, which json_object nests as it is: otherChapterIds stays an
        // array instead of becoming a quoted string, and a missing field becomes null.
        for (const char *sql :
             {"SELECT json_object('id', key, 'name', doc -> '$.name', 'characterId', doc -> '$.characterId', "
              "'type', doc -> '$.type', 'firstChapterId', doc -> '$.firstChapterId', 'otherChapterIds', "
              "doc -> '$.otherChapterIds') FROM abilities WHERE bookId = ? ORDER BY key",
              "SELECT json_object('id', key, 'name', doc -> '$.name', 'ownerCharacterId', "
              "doc -> '$.ownerCharacterId', 'type', doc -> '$.type', 'firstChapterId', doc -> "
              "'$.firstChapterId') "
              "FROM items WHERE bookId = ? ORDER BY key"}) {
            ReadQuery query(full.db, sql, {full.bookId});
            while (query.next())
                rows.push_back(parseRecord(query.textView(0)));
        }
        benchmark::DoNotOptimize(rows);
        state.SetIterationTime((bench::threadMilliseconds() - start) / 1e3);
    }
}

// With manual time, the "real" time that main reads is the thread CPU time set in the loop, not
// the wall clock. The unit has to stay milliseconds, since main prints the figures as ms.
BENCHMARK(OpenView)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SearchKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchSelection)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawRowsRead)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Comes before the benchmarks run, because no widget may be created without a QApplication.
    bench::BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter([](const bench::MedianReporter &r) {
        // The lookups go by benchmark name, so a renamed function must be renamed here and in the
        // list below as well.
        const double raw = r.real("RawRowsRead");
        std::printf("RawRowsRead (%d abilities, %d items): %.2f ms\n", kAbilities, kItems, raw);
        for (const char *name : {"OpenView", "SearchKeystroke", "SwitchSelection"})
            std::printf(
                "%s (%d chapters, interface-thread CPU): %.2f ms (limit 16 ms), / RawRowsRead = %.2f\n", name,
                kChapters, r.real(name), r.real(name) / raw);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
