/*
 * Checks the hand-over from the first-run tour to the workspace against a real SQLite database.
 * createFirstBook turns a title, a chapter title and a genre key into stored records, makes the
 * new book current and marks the tour completed. Triggers that abort chosen writes show that these
 * steps succeed or fail as one. The last test follows isDue() from an empty database to the
 * completed tour.
 */
#include "testsupport.h"

#include "app/currentbook.h"
#include "app/i18n.h"
#include "app/onboardinghandover.h"
#include "app/viewtable.h"
#include "store/settingstable.h"

#include <sqlite3.h>

namespace tessaly::test {
namespace {

class OnboardingTest : public WorkspaceTest
{
protected:
    void TearDown() override
    {
        // The language belongs to a process-wide instance, so one left at zh-TW would change the
        // texts that later tests expect.
        I18n::instance().setLanguage(QStringLiteral("en"));
        WorkspaceTest::TearDown();
    }
    qint64 count(const char *table) const { return m_db.count(QString::fromLatin1(table)); }

    CurrentBook m_current;
};

TEST_F(OnboardingTest, CreatesSeriesBookProjectAndFirstChapterWithOneMoment)
{
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    // The spaces around both titles are trimmed before storing. The genre is given as a key and
    // stored as its text in the language set at that moment, here 武俠 / 仙俠 for wuxia.
    const FirstBookResult created = OnboardingHandOver::createFirstBook(
        m_db, m_current,
        {QStringLiteral(" 劍來 "), QStringLiteral("  第一章 山門  "), QStringLiteral("wuxia")});
    ASSERT_TRUE(created.result.ok()) << created.result.detail.toStdString();
    EXPECT_EQ(m_current.id(), created.bookId);

    const Record book = *m_db.get(QStringLiteral("books"), created.bookId);
    EXPECT_EQ(textField(book, "title"), QStringLiteral("劍來"));
    EXPECT_EQ(textField(book, "genre"), QStringLiteral("武俠 / 仙俠"));
    const Record series = *m_db.get(QStringLiteral("series"), textField(book, "seriesId"));
    EXPECT_EQ(textField(series, "name"), QStringLiteral("劍來"));
    // The project has no id of its own to look up: it is stored under the book's id.
    const Record project = *m_db.get(QStringLiteral("projects"), created.bookId);
    const std::vector<Record> chapters = m_db.chaptersOfBook(created.bookId);
    ASSERT_EQ(chapters.size(), 1u);
    EXPECT_EQ(textField(chapters[0], "title"), QStringLiteral("第一章 山門"));
    // The fallback of -1 differs from the expected 0, so a chapter without the field fails here.
    EXPECT_EQ(integerField(chapters[0], "sortOrder", -1), 0);
    EXPECT_EQ(created.landing(), (ViewRequest{ViewTable::chapters, textField(chapters[0], "id")}));

    // All four records carry the fixture's one time, so none of them looks changed after the
    // others.
    const QString now = QStringLiteral("2026-03-05T10:00:00.000Z");
    for (const Record &record : {series, book, project, chapters[0]})
        EXPECT_EQ(textField(record, "updatedAt"), now);
}

TEST_F(OnboardingTest, BlankChapterTitleMakesNoChapter)
{
    const FirstBookResult created = OnboardingHandOver::createFirstBook(
        m_db, m_current,
        {QStringLiteral("The Last Disciple"), QStringLiteral("   "), QStringLiteral("urban")});
    // A title of three spaces is blank once trimmed. That is no error: the other three records are
    // still stored.
    ASSERT_TRUE(created.result.ok());
    EXPECT_EQ(count("series"), 1);
    EXPECT_EQ(count("books"), 1);
    EXPECT_EQ(count("projects"), 1);
    EXPECT_EQ(count("chapters"), 0);
    // With no chapter to open, landing() still leads to the chapters view, with an empty id.
    EXPECT_EQ(created.landing(), (ViewRequest{ViewTable::chapters, QString()}));
    EXPECT_EQ(textField(*m_db.get(QStringLiteral("books"), created.bookId), "genre"),
              QStringLiteral("Contemporary / Romance"));
}

TEST_F(OnboardingTest, FailureStoresNothingAndKeepsTheCurrentBook)
{
    // The last write of the hand-over fails: the earlier ones must not stay behind.
    ASSERT_EQ(sqlite3_exec(
                  m_db.handle(),
                  "CREATE TRIGGER refuse BEFORE INSERT ON chapters BEGIN SELECT RAISE(ABORT, 'refused'); END",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    // An earlier choice is needed to see that the failed call leaves it alone.
    m_current.setId(QStringLiteral("earlier"));
    const FirstBookResult created = OnboardingHandOver::createFirstBook(
        m_db, m_current, {QStringLiteral("Book"), QStringLiteral("One"), QStringLiteral("fantasy")});
    EXPECT_FALSE(created.result.ok());
    EXPECT_TRUE(created.bookId.isEmpty());
    // No count is below zero, so a sum of 0 means that each of the four tables is empty.
    EXPECT_EQ(count("series") + count("books") + count("projects") + count("chapters"), 0);
    EXPECT_EQ(m_current.id(), QStringLiteral("earlier"));
}

// A tour whose completion was not stored would show again and make a second first book: the book
// and the completion are stored together or not at all.
TEST_F(OnboardingTest, TheFirstBookAndTheCompletedTourAreStoredTogether)
{
    const FirstBookResult created = OnboardingHandOver::createFirstBook(
        m_db, m_current, {QStringLiteral("Book"), QStringLiteral("One"), QStringLiteral("fantasy")});
    ASSERT_TRUE(created.result.ok());
    // createFirstBook stores the completion itself; markCompleted is not called here.
    EXPECT_FALSE(OnboardingHandOver::isDue(m_db));

    // This write must come before the triggers, which would refuse it too. Both INSERT and UPDATE
    // are refused, so the next write fails whichever way it changes the row.
    ASSERT_TRUE(
        SettingsTable::writeSetting(m_db, OnboardingHandOver::settingKey, Record{{"completed", false}}));
    ASSERT_EQ(
        sqlite3_exec(
            m_db.handle(),
            "CREATE TRIGGER refuseNew BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'full'); END;"
            "CREATE TRIGGER refuseChange BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'full'); END",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    // The title is valid and the empty chapter title is allowed, so only the refused settings
    // write can stop this call. The one book left is the first.
    EXPECT_FALSE(OnboardingHandOver::createFirstBook(
                     m_db, m_current, {QStringLiteral("Second"), QString(), QStringLiteral("other")})
                     .result.ok());
    EXPECT_EQ(count("books"), 1);
}

TEST_F(OnboardingTest, TourIsDueUntilTheCurrentVersionIsCompleted)
{
    EXPECT_TRUE(OnboardingHandOver::isDue(m_db));
    ASSERT_TRUE(SettingsTable::writeSetting(m_db, OnboardingHandOver::settingKey,
                                            Record{{"completed", true}, {"version", "v1"}}));
    // Completed, but for another version than the current one, so the tour is due again.
    EXPECT_TRUE(OnboardingHandOver::isDue(m_db));
    ASSERT_TRUE(OnboardingHandOver::markCompleted(m_db));
    EXPECT_FALSE(OnboardingHandOver::isDue(m_db));
}

} // namespace
} // namespace tessaly::test
