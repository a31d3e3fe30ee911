/*
 * Checks Home's figures twice over: read once from the workspace, and kept up to date by a session
 * that stays open. The tests of the plain read store records through the fixture and then call
 * figures(), which reads everything anew, so one test can add records between two readings. The
 * session's tests go through session(), which builds and opens it on first use; whatever must be
 * there at the opening has to be stored before that call. Tests about time zones move the zone and
 * the clock themselves.
 */
#include "progressfixture.h"

#include "app/downscaledimage.h"
#include "app/ui/initialavatar.h"
#include "progress/homefigures.h"
#include "progress/homesession.h"
#include "store/clock.h"
#include "store/livequery.h"
#include "store/preferencekeys.h"
#include "store/tablenames.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tessaly::test {

namespace {

// Home's figures over the progress fixture's workspace: book "b1" and today 2026-03-05, 10:00 UTC.
class HomeFiguresTest : public ProgressTest
{
protected:
    // The last argument is seven days before the clock's present moment. It is worked out at each
    // call, so it follows a setNow made earlier in the test.
    HomeFigures figures(const std::optional<QString> &bookId = book) const
    {
        return HomeFigures::read(m_db, bookId, Clock::nowUtc().addDays(-7));
    }
    QString chapter(const QString &title, int order, const QString &status)
    {
        return m_build.chapter(book,
                               {{"title", toUtf8(title)}, {"sortOrder", order}, {"status", toUtf8(status)}});
    }
    // Takes a full moment where addChapter takes a day, so that a chapter can be put on either
    // side of a local midnight.
    void addChapterAt(const QString &bookId, qint64 words, const QString &updatedAt)
    {
        m_build.chapter(bookId, {{"wordCount", words}, {"updatedAt", toUtf8(updatedAt)}});
    }
};

// Three is stored first and Two last, so the order of storing would give a wrong answer. By
// sortOrder, One at 0 is passed over as done and Two at 1 is taken: "revising" counts as not done,
// just as "draft" does.
TEST_F(HomeFiguresTest, NextChapterIsTheFirstNotDoneInChapterOrder)
{
    chapter(QStringLiteral("Three"), 2, QStringLiteral("draft"));
    chapter(QStringLiteral("One"), 0, QStringLiteral("done"));
    const QString second = chapter(QStringLiteral("Two"), 1, QStringLiteral("revising"));
    // The helper sets no summary, so the record is read back, changed and put whole, under the
    // same id.
    ASSERT_TRUE(m_db.put(Tables::chapters,
                         [&] {
                             Record record = *m_db.get(Tables::chapters, second);
                             record["summary"] = "The duel at the ferry.";
                             return record;
                         }())
                    .ok());

    const HomeFigures home = figures();
    ASSERT_TRUE(home.next);
    EXPECT_EQ(home.next->title, QStringLiteral("Two"));
    EXPECT_EQ(home.next->sortOrder, 1);
    EXPECT_EQ(home.next->summary, QStringLiteral("The duel at the ferry."));
    EXPECT_EQ(home.chapterCount, 3);
}

TEST_F(HomeFiguresTest, NoNextChapterWhenAllAreDoneOrThereAreNone)
{
    EXPECT_FALSE(figures().next);
    chapter(QStringLiteral("One"), 0, QStringLiteral("done"));
    chapter(QStringLiteral("Two"), 1, QStringLiteral("done"));
    EXPECT_FALSE(figures().next);
    // The count tells a finished book from an empty one, which also has no next chapter.
    EXPECT_EQ(figures().chapterCount, 2);
}

TEST_F(HomeFiguresTest, WithoutACurrentBookOnlyTheWorkspaceFiguresShow)
{
    chapter(QStringLiteral("One"), 0, QStringLiteral("draft"));
    addChapter(book, 700, today);
    // Today's words belong to the current book and are 0 without one, while the week's words still
    // take in the 700 written today.
    const HomeFigures home = figures(std::nullopt);
    EXPECT_FALSE(home.currentTitle);
    EXPECT_FALSE(home.next);
    EXPECT_EQ(home.card.todayWords, 0);
    EXPECT_EQ(home.card.weekWords, 700);
    EXPECT_EQ(home.bookCount, 1);
    // A current book that no longer exists counts as none.
    EXPECT_FALSE(figures(QStringLiteral("gone")).currentTitle);
    EXPECT_EQ(figures(QStringLiteral("gone")).card.todayWords, 0);
}

struct MinutesCase
{
    qint64 words;
    int minutes;
};

class WritingMinutes : public ::testing::TestWithParam<MinutesCase>
{
};

// 8 / 18 is 0.44 and goes down to 0, 9 / 18 is exactly 0.5 and goes up to 1, and 2000 / 18 is
// 111.1 and gives 111.
TEST_P(WritingMinutes, AreTheWordsAtEighteenAMinuteRounded)
{
    EXPECT_EQ(HomeFigures::writingMinutesOf(GetParam().words), GetParam().minutes);
}

INSTANTIATE_TEST_SUITE_P(Words, WritingMinutes,
                         ::testing::Values(MinutesCase{0, 0}, MinutesCase{8, 0}, MinutesCase{9, 1},
                                           MinutesCase{900, 50}, MinutesCase{2000, 111}));

// The fixture already has b1, so there are five books. b5 is added first but comes last in id
// order: it is left out of the four projects and still counted in bookCount.
TEST_F(HomeFiguresTest, ProjectsAreTheFirstFourBooksInIdOrderWithTheirProgress)
{
    for (const char *id : {"b5", "b3", "b4", "b2"})
        addBook(QString::fromLatin1(id), QStringLiteral("Book %1").arg(QString::fromLatin1(id)));
    addChapter(QStringLiteral("b2"), 250, daysAgo(40));
    addChapter(QStringLiteral("b2"), 150, daysAgo(2));
    addProject(QStringLiteral("b2"), QString(), 300);   // goal 500: 400 words are 80 %
    addChapter(QStringLiteral("b3"), 5000, daysAgo(3)); // no target: goal 2000, held to 100 %
    addProject(QStringLiteral("b4"), QString(), 10000); // no words: 0 %

    const HomeFigures home = figures();
    EXPECT_EQ(home.bookCount, 5);
    ASSERT_EQ(home.projects.size(), 4u);
    QStringList ids;
    for (const HomeBookSummary &summary : home.projects)
        ids.append(summary.bookId);
    EXPECT_EQ(ids, (QStringList{"b1", "b2", "b3", "b4"}));
    // A chapter's age does not matter here: 250 words from forty days ago and 150 from two days
    // ago are added up.
    EXPECT_EQ(home.projects[1].words, 400);
    EXPECT_DOUBLE_EQ(home.projects[1].progress, 80.0);
    EXPECT_DOUBLE_EQ(home.projects[2].progress, 100.0);
    EXPECT_DOUBLE_EQ(home.projects[3].progress, 0.0);
}

// A negative daysAgo is a day to come. b1 has no deadline and takes up no place, so the four are
// b2 to b5 and b6 falls out, although its date is nearer than b2's. The list goes by id, not by
// date: b2, thirty days ahead, stands before b3, due tomorrow.
TEST_F(HomeFiguresTest, DeadlinesAreTheFirstFourBooksWithOnePassedOrNot)
{
    for (const char *id : {"b6", "b2", "b3", "b4", "b5"})
        addBook(QString::fromLatin1(id), QString::fromLatin1(id));
    addProject(book, QString(), 1000); // no deadline
    addProject(QStringLiteral("b6"), daysAgo(-10), std::nullopt);
    addProject(QStringLiteral("b5"), daysAgo(-3), std::nullopt);
    addProject(QStringLiteral("b4"), daysAgo(5), std::nullopt); // passed
    addProject(QStringLiteral("b3"), daysAgo(-1), std::nullopt);
    addProject(QStringLiteral("b2"), daysAgo(-30), std::nullopt);

    QStringList listed;
    for (const HomeDeadline &deadline : figures().deadlines)
        listed.append(deadline.bookId + QLatin1Char(' ') + deadline.deadline);
    EXPECT_EQ(listed, (QStringList{"b2 " + daysAgo(-30), "b3 " + daysAgo(-1), "b4 " + daysAgo(5),
                                   "b5 " + daysAgo(-3)}));
}

TEST_F(HomeFiguresTest, StreakTakesTheFirstLogOfADayElseEveryBooksChapters)
{
    addLog(today, 0, QStringLiteral("a-book")); // first in id order: today counts 0…
    addLog(today, 900, QStringLiteral("z-book"));
    addChapter(book, 400, today); // …and its chapters do not count
    EXPECT_EQ(figures().streak, 0);

    // Today's first log now counts 300 words, yesterday has no log and falls back on the chapter
    // of b2, and the day before has a log of 100: three days in a row.
    addLog(today, 300, QStringLiteral("a-book"));
    addChapter(QStringLiteral("b2"), 200, daysAgo(1)); // another book's chapter, no log
    addLog(daysAgo(2), 100);
    EXPECT_EQ(figures().streak, 3);
}

// In Taipei (UTC+8) at 01:30 on the 6th, the local day began at 16:00 UTC on the 5th, while the
// day key of now is still the 5th.
TEST_F(HomeFiguresTest, TodaysWordsFollowTheLocalDayWhileTheStreakFollowsDayKeys)
{
    Clock::setLocalZone(QTimeZone("Asia/Taipei"));
    setNow(QStringLiteral("2026-03-05T17:30:00.000Z"));
    addChapterAt(book, 500, QStringLiteral("2026-03-05T15:50:00.000Z")); // 23:50 on the 5th, local
    HomeFigures home = figures();
    EXPECT_EQ(home.card.todayWords, 0);
    EXPECT_EQ(home.writingMinutes(), 0);
    EXPECT_EQ(home.streak, 1); // day key 2026-03-05 is today's key

    addChapterAt(book, 900, QStringLiteral("2026-03-05T16:10:00.000Z")); // 00:10 on the 6th, local
    home = figures();
    EXPECT_EQ(home.card.todayWords, 900);
    EXPECT_EQ(home.writingMinutes(), 50);
    EXPECT_EQ(home.streak, 1);

    // At 09:00 local on the 6th the day key turns: the streak's today is then the 6th.
    setNow(QStringLiteral("2026-03-06T01:00:00.000Z"));
    // The local day is still the 6th, so the 900 words remain today's. Both chapters were changed
    // on the 5th by UTC, so the key of the 6th has no words and the streak, which has to include
    // today, is 0.
    home = figures();
    EXPECT_EQ(home.card.todayWords, 900);
    EXPECT_EQ(home.streak, 0);
}

TEST(HomeDisplayName, IsTheTrimmedNameOrWriter)
{
    EXPECT_EQ(HomeSession::displayNameOf(QString()), QStringLiteral("Writer"));
    // Spaces alone count as no name, so trimming has to come before the test for emptiness.
    EXPECT_EQ(HomeSession::displayNameOf(QStringLiteral("   ")), QStringLiteral("Writer"));
    EXPECT_EQ(InitialAvatar::initialOf(HomeSession::displayNameOf(QString())), QStringLiteral("W"));
    EXPECT_EQ(HomeSession::displayNameOf(QStringLiteral("  林晚  ")), QStringLiteral("林晚"));
}

class HomeSessionTest : public ProgressTest
{
protected:
    // The book is set before the session opens, so the first figures are already those of that
    // book.
    HomeSession &session()
    {
        if (!m_home) {
            m_home = std::make_unique<HomeSession>(m_db, *m_preferences);
            m_home->setBook(book);
            m_home->open();
        }
        return *m_home;
    }
    // A member of the derived class, so it is destroyed before the database and preferences that
    // the base holds and the session was given.
    std::unique_ptr<HomeSession> m_home;
};

TEST_F(HomeSessionTest, ProfileIsStoredTrimmedAndAnUnreadableOneHasNoName)
{
    // Stored before the first call of session(), so that the opening itself meets text that is not
    // JSON. It has to go on with no name instead of failing.
    m_preferenceStore->setValue(PreferenceKeys::homeProfile.key, QStringLiteral("{not json"));
    EXPECT_EQ(session().profileName(), QString());
    EXPECT_EQ(session().displayName(), QStringLiteral("Writer"));

    session().saveProfile(QStringLiteral("  Mei  "));
    EXPECT_EQ(session().displayName(), QStringLiteral("Mei"));
    // A second session over the same preferences shows that the name was stored and not just held
    // by the first. It gets no book, since the profile does not depend on one.
    HomeSession reopened(m_db, *m_preferences);
    reopened.open();
    EXPECT_EQ(reopened.profileName(), QStringLiteral("Mei"));
}

TEST_F(HomeSessionTest, ABannerIsKeptOnlyWhenTheStoreTakesIt)
{
    DownscaledImage picture;
    picture.dataUrl = QStringLiteral("data:image/jpeg;base64,AAAA");
    ASSERT_TRUE(session().setBanner(picture));
    EXPECT_EQ(m_preferences->read(PreferenceKeys::homeBanner), picture.dataUrl);

    DownscaledImage huge;
    // maxLength characters after a prefix of 23 make the whole text 23 too long for the
    // preference.
    huge.dataUrl = QStringLiteral("data:image/jpeg;base64,") +
                   QString(PreferenceKeys::homeBanner.maxLength, QLatin1Char('A'));
    EXPECT_FALSE(session().setBanner(huge));
    // A refused picture changes nothing: the session and the store both keep the earlier one, so
    // the two cannot drift apart.
    EXPECT_EQ(session().banner(), picture.dataUrl);
    EXPECT_EQ(m_preferences->read(PreferenceKeys::homeBanner), picture.dataUrl);

    session().removeBanner();
    EXPECT_EQ(session().banner(), QString());
    EXPECT_FALSE(m_preferences->read(PreferenceKeys::homeBanner));
}

TEST_F(HomeSessionTest, ASavedChapterUpdatesTodaysWordsWithoutReopening)
{
    // Opened before the chapter exists, so the 100 words can only arrive through the session
    // noticing the write. The news comes some time after the write, which is why the test waits
    // for the value.
    session();
    const QString id = m_build.chapter(book, {{"wordCount", 100}, {"updatedAt", "2026-03-05T09:00:00.000Z"}});
    ASSERT_TRUE(waitForValue([this] { return session().figures().card.todayWords; }, qint64(100)));
    Record chapter = *m_db.get(Tables::chapters, id);
    // The same chapter is put again with more words, so today's figure has to become 1300, not
    // 1400.
    chapter["wordCount"] = 1300;
    ASSERT_TRUE(m_db.put(Tables::chapters, chapter).ok());
    ASSERT_TRUE(waitForValue([this] { return session().figures().card.todayWords; }, qint64(1300)));
    EXPECT_EQ(session().figures().streak, 1);
}

} // namespace

} // namespace tessaly::test
