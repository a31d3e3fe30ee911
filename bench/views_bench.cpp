// Opens every registered view of the real window on one large workspace — 500 books, one of them
// with 3,000 chapters, 300 characters, 2,000 relations, 1,000 abilities and items, 500 world
// entries and 300 board cards, two years of writing logs and platform figures — and prints the
// interface thread's CPU time for each view's first opening and for coming back to it. Every figure
// should stay under 50 ms. Each round opens a fresh window; the figure is the median of the rounds.
#include "ai/aiservices.h"
#include "app/appevents.h"
#include "app/bookcounts.h"
#include "app/currentbook.h"
#include "app/toastcenter.h"
#include "app/ui/mainwindow.h"
#include "app/viewtable.h"
#include "app/workspace.h"
#include "host/viewsetup.h"
#include "progress/updatedaystate.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/preferencekeys.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/recorddefaults.h"
#include "store/sessionstore.h"
#include "store/tablenames.h"
#include "storybible/characterwrites.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "benchcast.h"
#include "median.h"
#include "threadclock.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace tessaly;

using tessaly::bench::median;

namespace {

constexpr int kBooks = 500;
constexpr int kChapters = 3000;
constexpr int kCharacters = 300;
constexpr int kRelations = 2000;
constexpr int kAbilitiesAndItems = 1000;
constexpr int kWorldEntries = 500;
constexpr int kCards = 300;
// Chapter dates wrap on this count too, so changing it also changes how the chapters spread over
// the days.
constexpr int kLogDays = 730;
constexpr int kRounds = 3;
constexpr double kLimitMs = 50;

std::string numbered(const char *prefix, int i)
{
    return prefix + std::to_string(i);
}

std::string dayKey(int daysAgo)
{
    return toUtf8(Clock::dayKeyDaysBack(daysAgo));
}

// Fills a throwaway database once for the rounds to share. dir is declared before db so that the
// database is destroyed first and the temporary folder under it is removed afterwards.
struct LargeWorkspace
{
    QTemporaryDir dir;
    Database db;
    QString bookId;

    LargeWorkspace()
    {
        db.open(dir.filePath(QStringLiteral("TessalyDb.sqlite")));
        // Has to run first: it sets bookId, which the later steps write into their rows as the
        // owning book.
        addBooks();
        addChapters();
        addCast();
        addLore();
        addLogsAndPlatforms();
    }

    // Gathers the rows in memory and writes them with one putMany per table. Only the first book
    // gets content from the later steps; the other 499 are there to fill the library.
    void addBooks()
    {
        std::vector<Record> books;
        std::vector<Record> projects;
        for (int i = 0; i < kBooks; ++i) {
            Record book = RecordDefaults::book(QString());
            book["title"] = numbered("書", i);
            // The id is read while book is still whole, since the record is moved into the vector
            // at the end of the pass. The same holds for the project's link just below.
            if (i == 0)
                bookId = textField(book, "id");
            Record project = RecordDefaults::project(textField(book, "id"));
            // The count of days back is negative, from -30 for book 0 to -529 for book 499, so
            // each project gets its own deadline.
            project["deadline"] = dayKey(-30 - i);
            project["targetWordCount"] = 1000000;
            books.push_back(std::move(book));
            projects.push_back(std::move(project));
        }
        db.putMany(Tables::books, books);
        db.putMany(Tables::projects, projects);
    }

    void addChapters()
    {
        // About 3,100 characters a chapter: 9.4 million for the book.
        std::string prose;
        for (int i = 0; i < 100; ++i)
            prose += "<p>夜雨落在寒山寺的瓦簷上，像有人在遠處數著念珠。</p>";
        std::vector<Record> chapters;
        // The chapters share one prose string built beforehand; only the number, title and date
        // below, and what the defaults give, tell them apart.
        for (int i = 0; i < kChapters; ++i) {
            Record chapter = RecordDefaults::chapter(bookId, i);
            chapter["title"] = numbered("第", i + 1) + "章";
            chapter["content"] = prose;
            chapter["wordCount"] = 2400;
            // 3,000 chapters over 730 days: chapter indexes 0, 730, 1460, 2190 and 2920 land on
            // today, so the 80 most recent days hold five chapters each and the others four.
            chapter["updatedAt"] = dayKey(i % kLogDays) + "T08:00:00.000Z";
            chapters.push_back(std::move(chapter));
        }
        db.putMany(Tables::chapters, chapters);
    }

    void addCast() { bench::addCast(db, bookId, kCharacters, kRelations); }

    void addLore()
    {
        std::vector<Record> items;
        std::vector<Record> abilities;
        // Half of the thousand goes to each table: 500 items and 500 abilities, made in the same
        // pass.
        for (int i = 0; i < kAbilitiesAndItems / 2; ++i) {
            Record item = RecordDefaults::item(bookId);
            item["name"] = numbered("寶物", i);
            items.push_back(std::move(item));
            // The id and the owning book are passed in by hand here, where the item above gets
            // them from a helper that takes the book.
            Record ability = RecordDefaults::withDefaults(
                Tables::abilities, {{"id", toUtf8(newRecordId())}, {"bookId", toUtf8(bookId)}});
            ability["name"] = numbered("功法", i);
            abilities.push_back(std::move(ability));
        }
        db.putMany(Tables::items, items);
        db.putMany(Tables::abilities, abilities);
        std::vector<Record> world;
        for (int i = 0; i < kWorldEntries; ++i) {
            Record entry = RecordDefaults::worldEntry(bookId);
            entry["name"] = numbered("地點", i);
            world.push_back(std::move(entry));
        }
        db.putMany(Tables::worldEntries, world);
        std::vector<Record> cards;
        for (int i = 0; i < kCards; ++i) {
            Record card = RecordDefaults::inspirationCard(bookId);
            card["content"] = numbered("靈感", i);
            cards.push_back(std::move(card));
        }
        db.putMany(Tables::inspirationCards, cards);
    }

    void addLogsAndPlatforms()
    {
        std::vector<Record> logs;
        for (int day = 0; day < kLogDays; ++day) {
            const std::string date = dayKey(day);
            // Day and book together form the key, so a book has one log row a day and the 730 rows
            // cannot collide.
            logs.push_back({{"id", date + "-" + toUtf8(bookId)},
                            {"date", date},
                            {"bookId", toUtf8(bookId)},
                            {"words", 3000 + day % 700},
                            {"sessionCount", 2},
                            {"updatedAt", date + "T09:00:00.000Z"}});
        }
        db.putMany(Tables::writingLogs, logs);
        Record platform = RecordDefaults::platform(bookId);
        // Taken before the platform is stored, as each daily figure below has to name the platform
        // it belongs to.
        const QString platformId = textField(platform, "id");
        db.put(Tables::platforms, platform);
        std::vector<Record> stats;
        for (int day = 0; day < kLogDays; ++day) {
            Record stat = RecordDefaults::platformStat(bookId, platformId);
            // Replaces whatever date the defaults gave; without it the rows would not spread over
            // the 730 days.
            stat["date"] = dayKey(day);
            stats.push_back(std::move(stat));
        }
        db.putMany(Tables::platformStats, stats);
    }
};

// Handles what is pending and returns without waiting for new events to arrive, so a turn with
// nothing to do costs next to nothing.
void settle()
{
    // Live queries re-run within one turn of the event loop; a few turns let every one land.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Milliseconds of interface-thread CPU for one view in one window; main() takes the median of each
// field on its own.
struct Opening
{
    double first = 0;
    double again = 0;
};

// One fresh window: every enabled view opened in table order, then each once more.
std::map<QString, Opening> openEveryView(LargeWorkspace &workspace)
{
    // These locals stand before the window so that they are destroyed after it: it is handed
    // services built on them.
    PreferenceStore preferenceStore;
    Preferences preferences(preferenceStore);
    // The window opens on the view it last showed: left to the previous round, that view's first
    // opening would be paid, uncounted, while the window is built.
    preferences.write(PreferenceKeys::module, ViewTable::library);
    SessionStore session;
    AppEvents events;
    CurrentBook currentBook;
    ToastCenter toasts;
    Workspace services{workspace.db, preferences, session, events, currentBook, toasts};
    AiServices ai(workspace.db, preferences);
    BookCounts counts(workspace.db, currentBook);
    UpdateDayState updateDays(workspace.db);
    const WindowConfiguration configuration{QStringLiteral("main"), QStringLiteral("Tessaly"),
                                            QSize(1280, 860), QSize(1280, 860)};
    MainWindow window(configuration, services, registerViews(ai, counts, updateDays));
    // The book is made current before the window is shown and before the clock first starts, so
    // switching books is not charged to a view.
    currentBook.setId(workspace.bookId);
    window.show();
    // The library is the untimed starting point: the first measured view is then a change from a
    // view already settled, not part of the window's own start.
    window.openView(ViewRequest{ViewTable::library, {}});
    settle();

    std::map<QString, Opening> figures;
    // The whole table is gone through before the second pass begins, so coming back to a view
    // happens after the other measured views were opened in between.
    for (const bool again : {false, true}) {
        for (const ViewEntry &entry : ViewTable::entries()) {
            // The library was already opened above, so a first opening can no longer be measured
            // for it.
            if (!entry.enabled || entry.key == ViewTable::library)
                continue;
            const double start = bench::threadMilliseconds();
            window.openView(ViewRequest{entry.key, {}});
            // Inside the timed stretch on purpose: openView() alone would leave out the queries
            // and painting that run from the event loop.
            settle();
            const double spent = bench::threadMilliseconds() - start;
            (again ? figures[entry.key].again : figures[entry.key].first) = spent;
        }
    }
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    // With neither display variable set, the offscreen platform lets the bench run on a machine
    // without a screen. Qt picks its platform when QApplication is constructed, so this must come
    // before it.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Points QStandardPaths at test locations, away from the user's own folders. It has to precede
    // anything that asks for a path.
    QStandardPaths::setTestModeEnabled(true);
    // Registers the compiled-in resources by hand, which Qt needs when they are linked from a
    // static library.
    Q_INIT_RESOURCE(resources);
    QApplication application(argc, argv);
    LargeWorkspace workspace;

    // Keyed by view, one Opening per round. The map sorts its keys, so the report comes in key
    // order and not in the order the views were opened.
    std::map<QString, std::vector<Opening>> rounds;
    for (int round = 0; round < kRounds; ++round) {
        for (const auto &[key, opening] : openEveryView(workspace))
            rounds[key].push_back(opening);
    }

    std::printf("\nInterface-thread CPU per view, median of %d windows (limit %.0f ms)\n", kRounds, kLimitMs);
    std::printf("%-14s %10s %10s\n", "view", "first ms", "again ms");
    bool within = true;
    for (const auto &[key, openings] : rounds) {
        // Split in two because the medians are independent: the first opening may take its figure
        // from one round and the return from another.
        std::vector<double> first;
        std::vector<double> again;
        for (const Opening &opening : openings) {
            first.push_back(opening.first);
            again.push_back(opening.again);
        }
        const double firstMs = median(first);
        const double againMs = median(again);
        // Once false it stays false, so a single slow view decides the closing line. A figure of
        // exactly 50 ms still passes, and the test uses the unrounded value: 50.04 prints as 50.0
        // and is marked over.
        within = within && firstMs <= kLimitMs && againMs <= kLimitMs;
        std::printf("%-14s %10.1f %10.1f%s\n", qPrintable(key), firstMs, againMs,
                    firstMs > kLimitMs || againMs > kLimitMs ? "  over the limit" : "");
    }
    std::printf("%s\n", within ? "every view within the limit" : "some views over the limit");
    // The limit is only reported; the exit code is 0 even when a view goes over it.
    return 0;
}
