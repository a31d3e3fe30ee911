/*
 * Runs the command line's book commands against a workspace holding one book in a series, with two
 * chapters and a character, and reads the outcome from the exit code, the output and the database.
 * The deletion test holds the workspace lock itself, in place of the window.
 */
#include "app/workspacelock.h"
#include "store/tablenames.h"
#include "testsupport.h"

#include <QFileInfo>

namespace tessaly::test {
namespace {

class BookCliTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        const QString series = m_build.series({{"name", "Saga"}});
        m_book = m_build.book({{"title", "青雲志"}, {"seriesId", toUtf8(series)}});
        m_build.chapter(m_book, {{"wordCount", 300}});
        m_build.chapter(m_book, {{"wordCount", 200}});
        m_build.character(m_book);
    }

    // The options for the database go first, then the words of the command; ids known only at run
    // time are appended by the caller.
    QStringList command(std::initializer_list<const char *> words) const
    {
        QStringList arguments{QStringLiteral("--db"), m_db.path()};
        for (const char *word : words)
            arguments.append(QString::fromUtf8(word));
        return arguments;
    }

    QString m_book;
};

TEST_F(BookCliTest, ListGivesEveryBookWithItsFigures)
{
    const CliRun run = runCli(command({"book", "list"}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Record books = Record::parse(run.out.toStdString());
    ASSERT_EQ(books.size(), 1u);
    // The figures are derived from the fixture: two chapters of 300 and 200 words give 500, and
    // the series appears by its title, not its id.
    EXPECT_EQ(books[0], Record::parse(R"({"id":")" + toUtf8(m_book) +
                                      R"(","title":"青雲志","series":"Saga","chapters":2,"words":500})"));
}

TEST_F(BookCliTest, DeleteIsRefusedWhileTheWindowHoldsTheWorkspaceUnlessForced)
{
    const QStringList remove = command({"book", "delete"}) << m_book;
    {
        // Held through the refused and the forced run, so only --force can explain the different
        // outcome.
        WorkspaceLock window(m_db.path());
        ASSERT_TRUE(window.tryLock());
        const CliRun refused = runCli(remove);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains("--force")) << refused.err.toStdString();
        EXPECT_TRUE(m_db.get(Tables::books, m_book));

        const CliRun forced = runCli(QStringList(remove) << QStringLiteral("--force"));
        ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
        EXPECT_TRUE(forced.err.contains("saved as")) << forced.err.toStdString();
    }
    // Deleting the book takes its chapters and character with it, read here through the connection
    // that stayed open.
    EXPECT_FALSE(m_db.get(Tables::books, m_book));
    EXPECT_EQ(m_db.count(Tables::chapters), 0);
    EXPECT_EQ(m_db.count(Tables::characters), 0);
    EXPECT_EQ(m_db.count(Tables::series), 1) << "the series stays";

    // The lock was released with the block above, so this failure comes from the missing book and
    // not from the lock.
    const CliRun missing = runCli(remove);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("no book")) << missing.err.toStdString();
}

} // namespace
} // namespace tessaly::test
