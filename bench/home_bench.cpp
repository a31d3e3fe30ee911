// Home on a large workspace — 500 books, 50,000 chapters, two years of writing logs, a platform
// per book and a banner picture — and the interface thread's CPU time for: opening home; home
// refreshing after an automatic save of one chapter, against the raw read of the same columns; and
// the window's start-up to home against its start-up to the library. Medians of interleaved rounds.
#include "ai/aiendpoints.h"
#include "ai/aiservices.h"
#include "app/appevents.h"
#include "app/bookcounts.h"
#include "app/currentbook.h"
#include "app/downscaledimage.h"
#include "app/memorycredentialstore.h"
#include "app/toastcenter.h"
#include "app/ui/mainwindow.h"
#include "app/viewtable.h"
#include "app/workspace.h"
#include "host/viewsetup.h"
#include "progress/ui/homeview.h"
#include "progress/updatedaystate.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/preferencekeys.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/readquery.h"
#include "store/recorddefaults.h"
#include "store/sessionstore.h"
#include "store/tablenames.h"
#include "store/transaction.h"
#include "store/writingfigures.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "median.h"
#include "threadclock.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace tessaly;

using tessaly::bench::median;

namespace {

// Books times chapters gives the 50,000 chapters. Log days also serve as the span over which
// chapter dates are spread.
constexpr int kBooks = 500;
constexpr int kChaptersPerBook = 100;
constexpr int kLogDays = 730;
constexpr int kRounds = 5;

// Counts back from today. The deadlines pass negative counts, from -30 for the first book to -529
// for the last.
std::string dayKey(int daysAgo)
{
    return toUtf8(Clock::dayKeyDaysBack(daysAgo));
}

// A 1600-px photograph-like picture: a gradient with grain, as the downscaling routine keeps it.
QString bannerPicture()
{
    // Wider than the 1600 passed to the downscaling below. The 32-bit format matters too, since
    // the grain loop treats each scan line as an array of QRgb.
    QImage picture(2400, 1200, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 2400, 1200);
    sky.setColorAt(0, QColor(0x2b, 0x4a, 0x6f));
    sky.setColorAt(1, QColor(0xd9, 0x8e, 0x5f));
    painter.fillRect(picture.rect(), sky);
    // Painting has to end before the loop below writes to the pixels directly.
    painter.end();
    // A fixed seed gives the same grain, and so the same picture, on every run.
    QRandomGenerator random(11);
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Ranges from -12 to 11, and one value shifts all three channels of a pixel, which
            // changes its brightness more than its hue. Red starts at 43 in the top left corner
            // and ends up between 31 and 54.
            const int grain = int(random.bounded(24)) - 12;
            const QColor pixel(line[x]);
            line[x] = qRgb(std::clamp(pixel.red() + grain, 0, 255), std::clamp(pixel.green() + grain, 0, 255),
                           std::clamp(pixel.blue() + grain, 0, 255));
        }
    }
    // The picture is encoded into memory, because the downscaling takes the bytes of an image file
    // rather than a QImage.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return DownscaledImage::fromBytes(png, 1600, 0.82).dataUrl;
}

// The database every round shares, built once. bookId is the first book, which serves as the
// current one and owns all the logs; chapterId is the chapter autosave rewrites. Since db is
// declared after dir, it is destroyed before the directory is removed.
struct LargeWorkspace
{
    QTemporaryDir dir;
    Database db;
    QString bookId;
    QString chapterId;
    QString banner = bannerPicture();

    LargeWorkspace()
    {
        db.open(dir.filePath(QStringLiteral("TessalyDb.sqlite")));
        std::vector<Record> books, projects, chapters, platforms, logs;
        std::string prose;
        for (int i = 0; i < 10; ++i)
            prose += "<p>夜雨落在寒山寺的瓦簷上，像有人在遠處數著念珠。</p>";
        for (int b = 0; b < kBooks; ++b) {
            Record book = RecordDefaults::book(QString());
            book["title"] = "書" + std::to_string(b);
            // Taken before the book is moved into its list; project, platform and chapters are all
            // tied to this id.
            const QString id = textField(book, "id");
            if (b == 0)
                bookId = id;
            Record project = RecordDefaults::project(id);
            project["deadline"] = dayKey(-30 - b);
            project["targetWordCount"] = 1000000;
            Record platform = RecordDefaults::platform(id);
            // Runs through 0 to 6 over the books, so the platforms are spread evenly rather than
            // all falling on one value.
            platform["recurringDays"] = Record{b % 7};
            for (int c = 0; c < kChaptersPerBook; ++c) {
                Record chapter = RecordDefaults::chapter(id, c);
                chapter["content"] = prose;
                chapter["wordCount"] = 2400;
                // The first 60 chapters are done and 40 are drafts, so looking for the first
                // unfinished chapter has to pass over 60 others.
                chapter["status"] = c < 60 ? "done" : "draft";
                // Spreads the chapters over all 730 days, 68 or 69 to a day. Chapter 30 of book 7
                // is number 730, which wraps to day 0, today. The text form sorts by time, as the
                // range queries in rawRead need.
                chapter["updatedAt"] = dayKey((b * kChaptersPerBook + c) % kLogDays) + "T08:00:00.000Z";
                chapters.push_back(std::move(chapter));
            }
            books.push_back(std::move(book));
            projects.push_back(std::move(project));
            platforms.push_back(std::move(platform));
        }
        // Index 50 is the 51st chapter of the first book, one of those marked done.
        chapterId = textField(chapters[kChaptersPerBook / 2], "id");
        // One log for every day without a gap, so a streak has the longest possible walk. Words go
        // from 3000 to 3699 and start again at day 700.
        for (int day = 0; day < kLogDays; ++day)
            logs.push_back({{"id", dayKey(day) + "-" + toUtf8(bookId)},
                            {"date", dayKey(day)},
                            {"bookId", toUtf8(bookId)},
                            {"words", 3000 + day % 700},
                            {"sessionCount", 2},
                            {"updatedAt", dayKey(day) + "T09:00:00.000Z"}});
        db.putMany(Tables::books, books);
        db.putMany(Tables::projects, projects);
        db.putMany(Tables::chapters, chapters);
        db.putMany(Tables::platforms, platforms);
        db.putMany(Tables::writingLogs, logs);
    }

    // What the desk's automatic save writes: the chapter and today's log of its book.
    void autosave(qint64 words)
    {
        // The result is dereferenced unchecked: chapterId must name a stored chapter, which the
        // constructor sees to.
        Record chapter = *db.get(Tables::chapters, chapterId);
        chapter["wordCount"] = words;
        chapter["updatedAt"] = toUtf8(Clock::nowIso());
        const std::string today = toUtf8(Clock::todayKey());
        // The id has the same day-and-book form as in the constructor, so this takes the place of
        // today's log instead of adding a second one.
        const Record log{{"id", today + "-" + toUtf8(bookId)},
                         {"date", today},
                         {"bookId", toUtf8(bookId)},
                         {"words", words},
                         {"sessionCount", 2},
                         {"updatedAt", toUtf8(Clock::nowIso())}};
        // Chapter and log are written in one transaction, so the two changes arrive together, as
        // one save.
        db.transact({Tables::chapters, Tables::writingLogs}, [&](Transaction &transaction) {
            transaction.put(Tables::chapters, chapter);
            transaction.put(Tables::writingLogs, log);
        });
    }
};

// Handling one event can post another, so a single turn may leave work behind. Five turns are a
// fixed bound: this does not wait for timers or threads that have nothing pending yet.
void settle()
{
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The columns home shows, read straight: the figures, the current book, the next chapter, the
// first books and deadlines, and the year of logs the streak walks (every day of it has one).
qint64 rawRead(const Database &db, const QString &bookId)
{
    qint64 sum = 0;
    // Adds up the last column of every row, so each value is really fetched. The total has no
    // meaning of its own, and queries on text end in length() to give a number.
    const auto add = [&](std::string_view sql, const QVariantList &values) {
        ReadQuery query(db, sql, values);
        while (query.next())
            sum += query.integer(query.columnCount() - 1);
    };
    const QString today = Clock::todayKey();
    // One less than the span, because the log query includes both ends: a span of three days would
    // reach back two.
    const QString yearAgo = WritingFigures::daysBefore(today, WritingFigures::yearDays - 1);
    db.readTogether([&] {
        add("SELECT count(*) FROM books", {});
        add("SELECT length(title) FROM books WHERE key = ?", {bookId});
        // The day is a half-open range: its start is included and the start of the next is not, so
        // a chapter saved exactly at midnight counts once.
        add("SELECT sum(wordCount) FROM chapters WHERE bookId = ? AND updatedAt >= ? AND updatedAt < ?",
            {bookId, Clock::isoOf(Clock::localDayStart()), Clock::isoOf(Clock::localDayStart(1))});
        add("SELECT sum(wordCount) FROM chapters WHERE updatedAt >= ?",
            {Clock::isoOf(Clock::nowUtc().addDays(-7))});
        add("SELECT json_extract(doc, '$.targetWordCount') FROM projects WHERE key = ?", {bookId});
        add("SELECT date, json_extract(doc, '$.words') FROM writingLogs WHERE date >= ? AND date <= ? "
            "ORDER BY date, key",
            {yearAgo, today});
        // With the chapters built above, this skips the 60 done ones of the first book and stops
        // at the first draft.
        add("SELECT sortOrder FROM chapters WHERE bookId = ? AND status <> 'done' ORDER BY sortOrder LIMIT 1",
            {bookId});
        add("SELECT count(*) FROM chapters WHERE bookId = ?", {bookId});
        // The left join keeps a book that has no project, while the deadline query below uses an
        // inner join and drops it.
        add("SELECT b.key, json_extract(p.doc, '$.targetWordCount') FROM books b LEFT JOIN projects p "
            "ON p.key = b.key ORDER BY b.key LIMIT 4",
            {});
        add("SELECT b.key, length(p.deadline) FROM books b JOIN projects p ON p.key = b.key "
            "WHERE p.deadline IS NOT NULL ORDER BY b.key LIMIT 4",
            {});
        return true;
    });
    return sum;
}

// Everything a view or window needs besides the database, made anew for each measurement.
// Workspace is declared last, so what it refers to is built before it and destroyed after it.
struct Services
{
    explicit Services(LargeWorkspace &large, const QString &firstView)
        : workspace{large.db, preferences, session, events, currentBook, toasts}
    {
        // This is the only way firstView reaches the window, so the preferences have to be written
        // before a MainWindow is built.
        preferences.write(PreferenceKeys::module, firstView);
        preferences.write(PreferenceKeys::book, large.bookId);
        preferences.write(PreferenceKeys::homeBanner, large.banner);
    }
    // Every Services uses this same file, and its constructor writes the three keys again each
    // time. The test mode set in main keeps the file away from the user's real settings.
    PreferenceStore store{QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                          QStringLiteral("/bench-preferences.ini")};
    // Holds on to store, so it has to stay below it.
    Preferences preferences{store};
    SessionStore session;
    AppEvents events;
    CurrentBook currentBook;
    ToastCenter toasts;
    Workspace workspace;
};

const WindowConfiguration kWindow{QStringLiteral("main"), QStringLiteral("Tessaly"), QSize(1280, 860),
                                  QSize(1280, 860)};

// From nothing to the window showing its first view.
double startUp(LargeWorkspace &large, const QString &firstView)
{
    Services services(large, firstView);
    // Starts after Services is complete, so writing the preferences, banner included, is not part
    // of the start-up time.
    const double start = bench::threadMilliseconds();
    // Keys in memory: a keychain reply must not outlive a window of one round.
    AiServices ai(large.db, std::make_unique<MemoryCredentialStore>(), AiEndpoints{});
    BookCounts counts(large.db, services.currentBook);
    UpdateDayState updateDays(large.db);
    // The current book is set before the window exists, so the first view opens with it already
    // chosen.
    services.currentBook.setId(large.bookId);
    // Declared last so that it is destroyed first, while the services, counts and update days it
    // was given still exist.
    MainWindow window(kWindow, services.workspace, registerViews(ai, counts, updateDays));
    window.show();
    settle();
    // The value is computed before the locals are destroyed, so closing the window is not counted.
    return bench::threadMilliseconds() - start;
}

// One round's figures for home, each in milliseconds of this thread's processor time.
struct Round
{
    double open = 0;
    double refresh = 0;
    double raw = 0;
};

// Measures a HomeView on its own, without a main window, so the library preference passed here
// opens nothing.
Round homeRound(LargeWorkspace &large, qint64 words)
{
    Services services(large, ViewTable::library);
    services.currentBook.setId(large.bookId);
    Round round;
    double start = bench::threadMilliseconds();
    HomeView view(services.workspace);
    view.resize(1200, 900);
    view.enter({ViewTable::home, {}});
    view.show();
    settle();
    round.open = bench::threadMilliseconds() - start;

    // The save is finished before the clock restarts. What gets timed is the work it leaves
    // pending in the event loop, while the view is still alive and shown.
    large.autosave(words);
    start = bench::threadMilliseconds();
    settle();
    round.refresh = bench::threadMilliseconds() - start;

    start = bench::threadMilliseconds();
    // The volatile variable keeps the compiler from dropping a read whose total nobody uses.
    volatile qint64 sink = rawRead(large.db, large.bookId);
    (void)sink;
    round.raw = bench::threadMilliseconds() - start;
    return round;
}

} // namespace

int main(int argc, char **argv)
{
    // Without a display the offscreen platform is chosen, which has to happen before QApplication
    // is constructed because Qt picks its platform there.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come before the first Services asks for the configuration directory.
    QStandardPaths::setTestModeEnabled(true);
    // Resources linked in from a static library are not registered by themselves, so this makes
    // them available to the views.
    Q_INIT_RESOURCE(resources);
    QApplication application(argc, argv);
    // Built after the application and kept for all rounds, so each round's autosave works on what
    // the previous one left.
    LargeWorkspace large;
    std::printf("banner: %lld characters\n", static_cast<long long>(large.banner.size()));

    std::vector<double> open, refresh, raw, toHome, toLibrary;
    for (int round = 0; round < kRounds; ++round) {
        // Word counts run from 2400 to 2404, while today's log starts at 3000, so every autosave
        // really changes the log.
        const Round home = homeRound(large, 2400 + round);
        open.push_back(home.open);
        refresh.push_back(home.refresh);
        raw.push_back(home.raw);
        // Interleaved, each first in turn.
        if (round % 2 == 0)
            toLibrary.push_back(startUp(large, ViewTable::library));
        // Home always sits in the middle, with the library before it in even rounds and after it
        // in odd ones, so neither always gains from coming second.
        toHome.push_back(startUp(large, ViewTable::home));
        if (round % 2 == 1)
            toLibrary.push_back(startUp(large, ViewTable::library));
    }
    std::printf("\nInterface-thread CPU, median of %d rounds\n", kRounds);
    std::printf("%-34s %8.2f ms (limit 50)\n", "home opening", median(open));
    std::printf("%-34s %8.2f ms (limit 5)\n", "home refresh after an autosave", median(refresh));
    // A ratio of medians: it tells how much the refresh costs beyond fetching its data.
    std::printf("%-34s %8.2f ms  ratio %.2f\n", "raw read of the same columns", median(raw),
                median(refresh) / median(raw));
    std::printf("%-34s %8.2f ms\n", "start-up to the library", median(toLibrary));
    // At the limit of 1.20, a library start of 100 ms would allow home 120 ms. The limit is only
    // printed and does not affect the exit code.
    std::printf("%-34s %8.2f ms  ratio %.2f (limit 1.20)\n", "start-up to home", median(toHome),
                median(toHome) / median(toLibrary));
    return 0;
}
