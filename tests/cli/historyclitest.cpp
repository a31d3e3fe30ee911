/*
 * Runs the commands that reach back into a workspace's text: listing and showing chapter versions,
 * searching a book, and restoring a compressed backup. The fixture stores two chapters and one
 * older version directly, and run() then starts the command line on the same database file.
 * Expected output is compared with these fixed texts, so changing a chapter here changes the
 * counts and contexts below.
 */
#include "export/autobackups.h"
#include "store/clock.h"
#include "store/tablenames.h"
#include "testsupport.h"

namespace tessaly::test {
namespace {

class HistoryCliTest : public WorkspaceTest
{
protected:
    // Only the first chapter contains 林風, twice and in two paragraphs; the second is there to be
    // left out of the search results.
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        ASSERT_TRUE(m_db.put(Tables::books, {{"id", "b1"}, {"title", "青雲志"}}).ok());
        ASSERT_TRUE(m_db.put(Tables::chapters, {{"id", "c1"},
                                                {"bookId", "b1"},
                                                {"title", "第一章"},
                                                {"sortOrder", 0},
                                                {"content", "<p>林風拔劍。</p><p>劍光一閃，林風笑了。</p>"}})
                        .ok());
        ASSERT_TRUE(m_db.put(Tables::chapters, {{"id", "c2"},
                                                {"bookId", "b1"},
                                                {"title", "第二章"},
                                                {"sortOrder", 1},
                                                {"content", "<p>無人。</p>"}})
                        .ok());
        // The stored word count is 2 although the text has five characters, so the listing must
        // give the stored figure and not count again.
        ASSERT_TRUE(m_db.put(Tables::chapterVersions, {{"id", "v1"},
                                                       {"chapterId", "c1"},
                                                       {"bookId", "b1"},
                                                       {"createdAt", "2026-03-05T09:00:00.000Z"},
                                                       {"wordCount", 2},
                                                       {"content", "<p>舊稿</p><p>第二段</p>"}})
                        .ok());
    }
    CliRun run(const QStringList &arguments) const
    {
        return runCli(QStringList{QStringLiteral("--db"), m_db.path()} + arguments);
    }
};

TEST_F(HistoryCliTest, VersionsAreListedAndShownAsPlainText)
{
    const CliRun listed = run({QStringLiteral("versions"), QStringLiteral("c1")});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(Record::parse(listed.out.toStdString()),
              Record::parse(R"([{"id":"v1","createdAt":"2026-03-05T09:00:00.000Z","wordCount":2}])"));
    const CliRun shown = run(
        {QStringLiteral("versions"), QStringLiteral("c1"), QStringLiteral("--show"), QStringLiteral("v1")});
    // The paragraphs come out without tags, separated by an empty line, and the output ends with a
    // newline.
    EXPECT_EQ(shown.out, QStringLiteral("舊稿\n\n第二段\n").toUtf8());
    // v1 exists, but under c1, so the id of the version alone is not enough.
    EXPECT_NE(run({QStringLiteral("versions"), QStringLiteral("c2"), QStringLiteral("--show"),
                   QStringLiteral("v1")})
                  .exitCode,
              0)
        << "a version of another chapter is not shown";
}

TEST_F(HistoryCliTest, SearchPrintsChaptersInOrderWithCountsAndContexts)
{
    const CliRun found = run(
        {QStringLiteral("search"), QStringLiteral("--book"), QStringLiteral("b1"), QStringLiteral("林風")});
    ASSERT_EQ(found.exitCode, 0) << found.err.toStdString();
    const Record results = Record::parse(found.out.toStdString());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["chapterId"], "c1");
    EXPECT_EQ(results[0]["title"], "第一章");
    EXPECT_EQ(results[0]["count"], 2);
    // The two paragraphs are joined by a space, and both finds lie close enough together to appear
    // in this one context.
    EXPECT_EQ(results[0]["contexts"][0], "林風拔劍。 劍光一閃，林風笑了。");
    EXPECT_NE(run({QStringLiteral("search"), QStringLiteral("林風")}).exitCode, 0) << "--book is needed";
}

TEST_F(HistoryCliTest, RestoreTakesAGzipBackup)
{
    const AutoBackups::Result written = AutoBackups::write(m_db, Clock::nowUtc());
    ASSERT_EQ(written.outcome, AutoBackups::Outcome::Written) << written.error.toStdString();
    // The chapters are removed after the backup is written, so the count of 2 at the end can only
    // come from the restore.
    ASSERT_TRUE(m_db.clear(Tables::chapters).ok());
    m_db.close();
    // run() asks m_db for its path after close(), so the path has to remain available without an
    // open connection.
    const CliRun restored = run({QStringLiteral("backup"), QStringLiteral("restore"), written.path});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    ASSERT_TRUE(m_db.open(pathInTemp(QStringLiteral("TessalyDb.sqlite"))).ok());
    EXPECT_EQ(m_db.count(Tables::chapters), 2);
}

} // namespace
} // namespace tessaly::test
