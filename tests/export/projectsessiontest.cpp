/*
 * Checks how a project is edited, stored and kept when storing fails, on a real database and
 * without a view. Edits go to a working copy, which is stored after a quiet time or at once by
 * save(), while the genre goes straight to the book's record. The tests compare the draft with the
 * stored record and count the database's change signals to learn how often the project was
 * written. Each test calls setBook() first, because that is where the session gets its project,
 * creating the record if there is none.
 */
#include "export/projectsession.h"
#include "app/workingcopy.h"
#include "store/tablenames.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

class ProjectSessionTest : public test::WorkspaceTest
{
protected:
    void SetUp() override
    {
        test::WorkspaceTest::SetUp();
        setNow(QStringLiteral("2026-03-05T10:00:00.000Z"));
        m_book = m_build.book(Record::parse(R"({"title":"青雲志","genre":"仙俠"})"));
        connect();
    }

    void connect()
    {
        // One signal can name several tables, so a change that touches projects along with others
        // still counts as one write.
        QObject::connect(&m_db, &Database::tablesChanged, [this](const QSet<QString> &tables) {
            if (tables.contains(Tables::projects))
                ++m_projectWrites;
        });
    }

    Record storedProject() const { return m_db.get(Tables::projects, m_book).value_or(Record::object()); }

    // Makes SQLite report a full database once the file would pass 60 pages. The limit never goes
    // below the present size, so stored records stay readable. It belongs to the connection and
    // not to the file, so it has to be set on the handle that the store writes through.
    void setStorageFull(bool full)
    {
        sqlite3_exec(m_db.handle(),
                     full ? "PRAGMA max_page_count = 60" : "PRAGMA max_page_count = 1073741823", nullptr,
                     nullptr, nullptr);
    }

    QString m_book;
    int m_projectWrites = 0;
};

TEST_F(ProjectSessionTest, OpeningABookWithoutProjectStoresTheDefaults)
{
    ProjectSession session(m_db);
    session.setBook(m_book);
    const Record stored = storedProject();
    EXPECT_EQ(textField(stored, "bookId"), m_book);
    EXPECT_TRUE(stored["deadline"].is_null());
    EXPECT_TRUE(stored["targetWordCount"].is_null());
    EXPECT_EQ(textField(stored, "updatedAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));
    EXPECT_EQ(m_projectWrites, 1);
    ProjectSession again(m_db);
    again.setBook(m_book);
    EXPECT_EQ(m_projectWrites, 1); // an existing record is left as it is
}

TEST_F(ProjectSessionTest, TypingIsStoredOnceAfterTheLastChange)
{
    ProjectSession session(m_db);
    session.setBook(m_book);
    // Pins the real rule before it is swapped for a quicker one, so the test covers the true delay
    // and still ends soon.
    ASSERT_EQ(session.project()->rule(), SaveRule::afterQuiet(ProjectSession::storeDelay));
    EXPECT_EQ(ProjectSession::storeDelay, 500ms);
    session.project()->setRule(SaveRule::afterQuiet(40ms)); // the same rule, quicker
    const int before = m_projectWrites;
    QString typed;
    // Twelve edits about 10 ms apart take some 120 ms, three times the quiet time. A timer that
    // was not restarted by each edit would store in between. The wait has to stay well below the
    // 40 ms.
    for (int i = 0; i < 12; ++i) {
        typed += QChar(u'字');
        session.edit([&](Record &project) {
            project["description"] = toUtf8(QStringLiteral("<p>") + typed + "</p>");
        });
        QTest::qWait(10);
    }
    EXPECT_EQ(m_projectWrites, before);
    ASSERT_TRUE(test::waitFor([&] { return m_projectWrites > before; }));
    // Longer than the quiet time, so a second store would show up in the count.
    QTest::qWait(60);
    EXPECT_EQ(m_projectWrites, before + 1);
    EXPECT_EQ(textField(storedProject(), "description"), QStringLiteral("<p>") + typed + "</p>");
}

TEST_F(ProjectSessionTest, KeepsThePendingEditWhenAnotherViewWritesTheProject)
{
    ProjectSession session(m_db);
    session.setBook(m_book);
    session.edit([](Record &project) { project["synopsis"] = "<p>我的概要</p>"; });
    // Read from the database, so it lacks the synopsis just typed. A session that took over this
    // record whole would lose the edit.
    Record other = storedProject();
    other["targetWordCount"] = 90000;
    ASSERT_TRUE(m_db.put(Tables::projects, other)); // another view of this window
    // Must come true within the 500 ms quiet time, or the edit would be stored and no longer
    // pending below.
    ASSERT_TRUE(
        test::waitFor([&] { return integerField(session.project()->draft(), "targetWordCount") == 90000; }));
    EXPECT_EQ(textField(session.project()->draft(), "synopsis"), QStringLiteral("<p>我的概要</p>"));
    EXPECT_TRUE(session.project()->isPending());
    ASSERT_TRUE(session.save().ok());
    EXPECT_EQ(textField(storedProject(), "synopsis"), QStringLiteral("<p>我的概要</p>"));
    EXPECT_EQ(integerField(storedProject(), "targetWordCount"), 90000);
}

TEST_F(ProjectSessionTest, FailedStoreIsReportedAndNotSavedUntilOneSucceeds)
{
    ProjectSession session(m_db);
    session.setBook(m_book);
    session.project()->setRule(SaveRule::afterQuiet(10ms));
    QSignalSpy failed(&session, &ProjectSession::storeFailed);
    const std::string precious(1024 * 1024, 'x');
    setStorageFull(true);
    session.edit([&](Record &project) { project["synopsis"] = precious; });
    // The store runs from the timer, with no caller to return a result to, so the failure arrives
    // as a signal.
    ASSERT_TRUE(failed.wait());
    EXPECT_EQ(failed.first().at(0).value<StoreResult>().error, StoreError::StorageFull);
    EXPECT_EQ(failed.first().at(1).toString(), QStringLiteral("project.saveFailed"));
    EXPECT_TRUE(session.isUnsaved());
    // leave() has to pass the failure on so that its caller can stay. The draft then holds the
    // sole copy of the text and must not be dropped.
    EXPECT_FALSE(session.leave().ok());
    EXPECT_EQ(session.project()->draft()["synopsis"], precious);

    setStorageFull(false);
    // This store succeeds, but on the books table, so it must not clear the mark of the unsaved
    // project.
    ASSERT_TRUE(session.setGenre(QStringLiteral("武俠")).ok());
    EXPECT_TRUE(session.isUnsaved()); // the synopsis is still only in the copy
    ASSERT_TRUE(session.save().ok());
    EXPECT_FALSE(session.isUnsaved());
    EXPECT_EQ(storedProject()["synopsis"], precious);
}

TEST_F(ProjectSessionTest, GenreIsStoredOnTheBookAtEveryChange)
{
    ProjectSession session(m_db);
    session.setBook(m_book);
    // Moves the clock on, so that updatedAt shows the time of the change and not that of the
    // book's creation.
    setNow(QStringLiteral("2026-03-06T08:00:00.000Z"));
    // Neither a wait nor save() stands between these calls and the reading below, so the genre
    // can't be held back by the quiet time.
    ASSERT_TRUE(session.setGenre(QStringLiteral("武")).ok());
    ASSERT_TRUE(session.setGenre(QStringLiteral("武俠")).ok());
    const Record book = *m_db.get(Tables::books, m_book);
    EXPECT_EQ(textField(book, "genre"), QStringLiteral("武俠"));
    EXPECT_EQ(textField(book, "updatedAt"), QStringLiteral("2026-03-06T08:00:00.000Z"));
    EXPECT_EQ(textField(book, "title"), QStringLiteral("青雲志"));
}

TEST_F(ProjectSessionTest, FiguresFollowTheChapters)
{
    ProjectSession session(m_db);
    session.setBook(m_book);
    m_build.chapter(m_book, Record::parse(R"({"wordCount":1200,"status":"done"})"));
    m_build.chapter(m_book, Record::parse(R"({"wordCount":300,"status":"draft"})"));
    // Belongs to another book and must not count: the figures are 1200 + 300 = 1500 words, 2
    // chapters and 1 done.
    m_build.chapter(m_build.book(), Record::parse(R"({"wordCount":999,"status":"done"})"));
    EXPECT_TRUE(test::waitForValue([&] { return session.figures(); }, ProjectFigures{1500, 2, 1}));
}

} // namespace
} // namespace tessaly
