/*
 * Checks what saving a chapter leaves in the database: the chapter with its recounted words, and a
 * writing log kept per book and day. The earlier tests call ChapterSaver::save directly and read
 * both records back. The later ones drive AutoSaver, where an edit is noted, waits as pending, and
 * is written by the timer or by flush, with the text coming from a callback. The expected dates
 * are fixed strings, so they hold only while the fixture's clock stands at 10:00 UTC on
 * 2026-03-05, except where a step moves it.
 */
#include "deskfixture.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "writing/autosaver.h"
#include "writing/chaptersaver.h"

#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

#include <functional>
#include <vector>

namespace tessaly::test {
namespace {

using namespace std::chrono_literals;

class ChapterSavingTest : public DeskTest
{
};

TEST_F(ChapterSavingTest, StoresChapterWordCountAndTodaysLogTogether)
{
    const QString id = addChapter(m_bookId, 0);
    // Three words: 你 and 好 count one each, "world" counts one, and the tags count nothing.
    const auto outcome = ChapterSaver::save(m_db, id, {.content = QStringLiteral("<p>你好 world</p>")});
    ASSERT_TRUE(outcome.ok());
    const Record stored = chapter(id);
    EXPECT_EQ(integerField(stored, "wordCount"), 3);
    EXPECT_EQ(textField(stored, "updatedAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));

    // The log's id is the day followed by the book id, so a second save on the same day finds this
    // record again instead of adding another.
    const auto log = m_db.get(QStringLiteral("writingLogs"), QStringLiteral("2026-03-05-book-1"));
    ASSERT_TRUE(log);
    EXPECT_EQ(integerField(*log, "words"), 3);
    EXPECT_EQ(integerField(*log, "sessionCount"), 1);
    EXPECT_EQ(textField(*log, "date"), QStringLiteral("2026-03-05"));

    // Deleting text never lowers the day's log; every save is one more session.
    ASSERT_TRUE(ChapterSaver::save(m_db, id, {.content = QStringLiteral("<p>x</p>")}).ok());
    const auto after = m_db.get(QStringLiteral("writingLogs"), QStringLiteral("2026-03-05-book-1"));
    // The book's only chapter now holds one word, so a plain sum would give 1; the log keeps the
    // higher 3.
    EXPECT_EQ(integerField(*after, "words"), 3);
    EXPECT_EQ(integerField(*after, "sessionCount"), 2);
}

TEST_F(ChapterSavingTest, TodaysLogCountsTheBooksChaptersChangedTodayOnce)
{
    // Goes straight to put, bypassing ChapterSaver, so the count and date stay exactly as given
    // and the save below is the first to log the day.
    auto putChapter = [this](int sortOrder, qint64 words, const QString &updatedAt) {
        Record stored = RecordDefaults::chapter(m_bookId, sortOrder);
        stored["wordCount"] = words;
        stored["updatedAt"] = toUtf8(updatedAt);
        EXPECT_TRUE(m_db.put(QStringLiteral("chapters"), stored).ok());
        return textField(stored, "id");
    };
    // The day's bounds are tested from both sides: the second chapter ends one millisecond before
    // 5 March, the third starts at the first instant of 6 March. Only the 4 words here and the
    // saved chapter belong to the day.
    putChapter(0, 4, QStringLiteral("2026-03-05T08:00:00.000Z"));
    putChapter(1, 10, QStringLiteral("2026-03-04T23:59:59.999Z"));
    putChapter(2, 20, QStringLiteral("2026-03-06T00:00:00.000Z")); // a clock that ran ahead
    const QString saved = putChapter(3, 50, QStringLiteral("2026-03-05T09:00:00.000Z"));

    // Its old count is replaced, not added to; the title-only save keeps the text it recounts.
    ASSERT_TRUE(ChapterSaver::save(m_db, saved, {.content = QStringLiteral("<p>一二三</p>")}).ok());
    ASSERT_TRUE(ChapterSaver::save(m_db, saved, {.title = QStringLiteral("章")}).ok());
    EXPECT_EQ(textField(chapter(saved), "content"), QStringLiteral("<p>一二三</p>"));
    EXPECT_EQ(integerField(chapter(saved), "wordCount"), 3);
    const auto log = m_db.get(QStringLiteral("writingLogs"), QStringLiteral("2026-03-05-book-1"));
    ASSERT_TRUE(log);
    // 4 from the first chapter plus 3 from the saved one. Had the old 50 stayed in, the sum would
    // be 57, and since the log never falls, the second save could not have hidden it.
    EXPECT_EQ(integerField(*log, "words"), 7);
}

// Each save may carry the day's sum on from the one before instead of summing the book again;
// whatever else was written in between, by this connection or another, the figure must be the
// one a fresh sum gives.
TEST_F(ChapterSavingTest, ADaysWordsCarriedFromSaveToSaveMatchAFreshSum)
{
    const auto putChapter = [](Database &db, const QString &bookId, qint64 words, const QString &updatedAt) {
        Record stored = RecordDefaults::chapter(bookId, 0);
        stored["wordCount"] = words;
        stored["updatedAt"] = toUtf8(updatedAt);
        EXPECT_TRUE(db.put(QStringLiteral("chapters"), stored).ok());
        return textField(stored, "id");
    };
    const QString yesterday = QStringLiteral("2026-03-04T22:00:00.000Z");
    const QString earlierToday = QStringLiteral("2026-03-05T08:00:00.000Z");
    // Before the first step the book's sum for today is 4 + 20 = 24; chapter a is dated yesterday,
    // so its 10 words must not be in it.
    const QString a = putChapter(m_db, m_bookId, 10, yesterday);
    const QString b = putChapter(m_db, m_bookId, 4, earlierToday);
    const QString c = putChapter(m_db, m_bookId, 20, earlierToday);
    const QString other = putChapter(m_db, QStringLiteral("book-2"), 5, earlierToday);
    // A second connection to the same file, so that its writes reach the data without passing
    // through m_db.
    Database elsewhere;
    ASSERT_TRUE(elsewhere.open(m_db.path()).ok());

    // The reference figure, computed from the chapters alone. The day is the first ten characters
    // of updatedAt, and todayKey is read at each call, so the sum follows the step that moves the
    // clock. SQLite's total() gives 0.0 rather than NULL when no row matches.
    const auto freshSum = [this](const QString &bookId) {
        return m_db
            .select(QStringLiteral("SELECT total(wordCount) FROM chapters WHERE bookId = ? AND "
                                   "substr(updatedAt, 1, 10) = ?"),
                    {bookId, Clock::todayKey()})
            .value(0)
            .value(0)
            .toLongLong();
    };
    // One save in a chain. The order of the steps matters, because each save receives the figure
    // returned by the one before it; an empty "before" means nothing happens in between.
    struct Step
    {
        const char *what;
        std::function<void()> before;
        QString chapterId;
        QString content;
    };
    // Worked sums for the first book: 4 + 20 + 2 = 26, then 27, then 24 once b drops to one word.
    // The inserted 100 makes 122, and c falling from 20 to 7 makes 110. The other book gives 3,
    // the return gives 112, and on the next day only b counts, giving 2. The returned figure can
    // therefore fall, unlike the stored log.
    const std::vector<Step> steps{
        {"first words of a chapter last changed yesterday", {}, a, QStringLiteral("one two")},
        {"the same chapter again", {}, a, QStringLiteral("one two three")},
        {"a chapter already changed today", {}, b, QStringLiteral("x")},
        {"a write through this connection in between", [&] { putChapter(m_db, m_bookId, 100, earlierToday); },
         a, QStringLiteral("one")},
        {"a write through another connection in between",
         [&] {
             // Only the count changes; updatedAt stays on today, so c remains in the sum with 7
             // words instead of 20.
             Record changed = *elsewhere.get(QStringLiteral("chapters"), c);
             changed["wordCount"] = 7;
             ASSERT_TRUE(elsewhere.put(QStringLiteral("chapters"), changed).ok());
         },
         a, QStringLiteral("one two")},
        {"a chapter of another book", {}, other, QStringLiteral("四五六")},
        {"back to the first book", {}, a, QStringLiteral("one two three four")},
        {"the next day", [] { setNow(QStringLiteral("2026-03-06T09:00:00.000Z")); }, b,
         QStringLiteral("y z")},
    };
    // Empty for the first save, which has no earlier figure to build on.
    std::optional<ChapterSaver::DayWords> lastSave;
    for (const Step &step : steps) {
        // Calling an empty std::function throws, so steps without a preparation are skipped here.
        if (step.before)
            step.before();
        const ChapterSaver::Outcome outcome =
            ChapterSaver::save(m_db, step.chapterId, {.content = step.content}, lastSave);
        ASSERT_TRUE(outcome.ok()) << step.what;
        // The book is taken from the saved chapter, since one step saves into another book.
        EXPECT_EQ(outcome.today.words, freshSum(textField(outcome.chapter, "bookId"))) << step.what;
        // Handed on even when the next step changes book or day; the save itself has to notice
        // that the figure no longer applies.
        lastSave = outcome.today;
    }
}

TEST_F(ChapterSavingTest, TwoBooksOnOneDayKeepTheirOwnLogs)
{
    const QString first = addChapter(m_bookId, 0);
    const QString second = addChapter(QStringLiteral("book-2"), 0);
    ASSERT_TRUE(ChapterSaver::save(m_db, first, {.content = QStringLiteral("one two three")}).ok());
    ASSERT_TRUE(ChapterSaver::save(m_db, second, {.content = QStringLiteral("四五")}).ok());
    // 3 and 2 words: a log or a sum shared between the books would show 5 in one of them.
    EXPECT_EQ(
        integerField(*m_db.get(QStringLiteral("writingLogs"), QStringLiteral("2026-03-05-book-1")), "words"),
        3);
    EXPECT_EQ(
        integerField(*m_db.get(QStringLiteral("writingLogs"), QStringLiteral("2026-03-05-book-2")), "words"),
        2);
}

TEST_F(ChapterSavingTest, AMissingChapterStoresNothing)
{
    const auto outcome =
        ChapterSaver::save(m_db, QStringLiteral("gone"), {.content = QStringLiteral("text")});
    // The result reports the missing chapter through its own flag. No log may appear either, or a
    // save that stored nothing would count as a session.
    EXPECT_FALSE(outcome.chapterExists);
    EXPECT_EQ(m_db.count(QStringLiteral("writingLogs")), 0);
    EXPECT_EQ(m_db.count(QStringLiteral("chapters")), 0);
}

TEST_F(ChapterSavingTest, PendingEditStaysWithTheChapterThatWasEdited)
{
    const QString one = addChapter(m_bookId, 0, QStringLiteral("<p>old one</p>"));
    const QString two = addChapter(m_bookId, 1, QStringLiteral("<p>old two</p>"));
    QString editorHtml = QStringLiteral("<p>typed in one</p>");
    // The callback reads editorHtml by reference and so returns whatever the editor holds when it
    // is called. That is why the flush must come before the text is replaced below.
    AutoSaver saver(m_db, [&] { return ChapterChanges{.content = editorHtml}; });
    saver.noteChange(one);
    EXPECT_TRUE(saver.isPending(one));
    // The desk flushes before loading another chapter into the editor.
    ASSERT_TRUE(saver.flush());
    editorHtml = QStringLiteral("<p>old two</p>");
    EXPECT_EQ(textField(chapter(one), "content"), QStringLiteral("<p>typed in one</p>"));
    EXPECT_EQ(textField(chapter(two), "content"), QStringLiteral("<p>old two</p>"));
    // Still the date the fixture gave it, so the second chapter was not written at all, not even
    // with identical text.
    EXPECT_EQ(textField(chapter(two), "updatedAt"), QStringLiteral("2026-03-01T00:00:00.000Z"));
}

TEST_F(ChapterSavingTest, TimerSavesAfterTheWaitAndDeletedChapterDropsItsSave)
{
    const QString one = addChapter(m_bookId, 0);
    AutoSaver saver(m_db, [] { return ChapterChanges{.content = QStringLiteral("<p>later</p>")}; });
    EXPECT_EQ(saver.rule(), SaveRule::afterQuiet(AutoSaver::defaultDelay));
    // Shortens the quiet time so that the test need not sit through the default delay.
    saver.setRule(SaveRule::afterQuiet(std::chrono::milliseconds(30)));
    QSignalSpy saved(&saver, &AutoSaver::saved);
    saver.noteChange(one);
    // Five seconds is only the upper limit; the wait ends as soon as the signal arrives.
    ASSERT_TRUE(saved.wait(5000));
    EXPECT_EQ(textField(chapter(one), "content"), QStringLiteral("<p>later</p>"));

    saver.noteChange(one);
    ASSERT_TRUE(m_db.remove(QStringLiteral("chapters"), one).ok());
    // The edit was noted before the chapter was removed, so it has to be dropped by id. The flush
    // then succeeds with nothing to do, and the deleted chapter does not come back.
    saver.dropIfFor(one);
    EXPECT_FALSE(saver.isPending());
    EXPECT_TRUE(saver.flush());
    EXPECT_EQ(m_db.count(QStringLiteral("chapters")), 0);
}

// Typing goes on while the timed save commits in the background: that save must not mark the
// newer edit as stored, and its commit is the store's own, not another program's.
TEST_F(ChapterSavingTest, TypingDuringABackgroundSaveStaysPendingUntilStored)
{
    const QString one = addChapter(m_bookId, 0);
    QString editorHtml = QStringLiteral("<p>first</p>");
    AutoSaver saver(m_db, [&] { return ChapterChanges{.content = editorHtml}; });
    saver.setRule(SaveRule::afterQuiet(std::chrono::milliseconds(30)));
    QSignalSpy saved(&saver, &AutoSaver::saved);
    QSignalSpy outside(&m_db, &Database::changedOutside);
    QSignalSpy tables(&m_db, &Database::tablesChanged);

    // Another connection holds the write lock, so the background save waits for it.
    sqlite3 *blocker = nullptr;
    ASSERT_EQ(sqlite3_open(m_db.path().toUtf8().constData(), &blocker), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, which keeps
    // the background commit open for as long as the test needs.
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    saver.noteChange(one);
    // The second edit must fall inside the running commit; made any earlier, it could simply
    // become part of the first save.
    ASSERT_TRUE(waitFor([&] { return saver.isCommitting(); }));
    editorHtml = QStringLiteral("<p>second</p>");
    saver.noteChange(one);
    ASSERT_EQ(sqlite3_exec(blocker, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(blocker);

    ASSERT_TRUE(saved.wait(5000));
    // The commit carries the text taken before the second edit, so "saved" here does not mean that
    // the editor's present text is stored. The chapter stays pending for that reason.
    EXPECT_EQ(textField(chapter(one), "content"), QStringLiteral("<p>first</p>"));
    EXPECT_TRUE(saver.isPending(one));
    ASSERT_FALSE(tables.isEmpty());
    EXPECT_EQ(tables.last().first().value<QSet<QString>>(), ChapterSaver::tables());
    // Looks for foreign commits explicitly, so that the empty spy means the background commit was
    // recognised as the store's own, not that nobody checked.
    m_db.checkForOutsideChanges();
    EXPECT_TRUE(outside.isEmpty());

    ASSERT_TRUE(saver.flush());
    EXPECT_FALSE(saver.isPending());
    EXPECT_EQ(textField(chapter(one), "content"), QStringLiteral("<p>second</p>"));
}

TEST_F(ChapterSavingTest, FailedSaveWarnsOnceAndKeepsTheEditPending)
{
    const QString one = addChapter(m_bookId, 0);
    // A long chapter on a workspace that cannot grow: the write fails as on a full disk.
    const QString precious = QStringLiteral("<p>%1</p>").arg(QString(1024 * 1024, QLatin1Char('x')));
    AutoSaver saver(m_db, [&] { return ChapterChanges{.content = precious}; });
    QSignalSpy failed(&saver, &AutoSaver::failed);
    // Stops the file from growing beyond 60 pages, too few for a text of 1 MiB.
    sqlite3_exec(m_db.handle(), "PRAGMA max_page_count = 60", nullptr, nullptr, nullptr);
    saver.noteChange(one);
    EXPECT_FALSE(saver.flush());
    saver.noteChange(one);
    EXPECT_FALSE(saver.flush());
    ASSERT_EQ(failed.count(), 2);
    // The second argument is true for the first failure and false for the repeat, so a listener
    // can warn once although the signal comes both times.
    EXPECT_TRUE(failed.at(0).at(1).toBool());
    EXPECT_FALSE(failed.at(1).at(1).toBool());
    EXPECT_TRUE(saver.isPending(one));
    sqlite3_exec(m_db.handle(), "PRAGMA max_page_count = 1073741823", nullptr, nullptr, nullptr);
    // No new noteChange is needed: the edit survived both failures, and flush writes it once the
    // limit is lifted.
    EXPECT_TRUE(saver.flush());
    EXPECT_EQ(textField(chapter(one), "content"), precious);
}

} // namespace
} // namespace tessaly::test
