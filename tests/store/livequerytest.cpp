/*
 * Counts how often a live query runs its read as chapters are written, the event loop turns and
 * the query sleeps or wakes. The fixture's query names the chapters table and raises a counter on
 * each read, starting with one run at construction. A commit only queues a re-run, which the event
 * loop delivers, so tests check the count both before and after finishing the turn.
 */
#include "testsupport.h"

#include "store/livequery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

namespace tessaly::test {
namespace {

class LiveQueryTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        m_query = std::make_unique<LiveQuery>(m_db, QSet<QString>{Tables::chapters}, [this] { ++m_reads; });
    }

    void writeChapter()
    {
        ASSERT_TRUE(m_db.put(Tables::chapters, RecordDefaults::chapter(QStringLiteral("b"), 0)));
    }
    static void finishTurn() { QCoreApplication::processEvents(); }

    // Declared before the query, so the counter is still alive while the query that increments it
    // is destroyed.
    int m_reads = 0;
    std::unique_ptr<LiveQuery> m_query;
};

TEST_F(LiveQueryTest, CommitsOfOneTurnRerunTheReadOnceAfterIt)
{
    EXPECT_EQ(m_query->runCount(), 1);
    writeChapter();
    writeChapter();
    writeChapter();
    EXPECT_EQ(m_query->runCount(), 1) << "re-runs wait for the end of the turn";
    finishTurn();
    EXPECT_EQ(m_query->runCount(), 2);
    EXPECT_EQ(m_reads, 2);
    finishTurn();
    EXPECT_EQ(m_query->runCount(), 2);

    ASSERT_TRUE(m_db.put(Tables::books, RecordDefaults::book(QStringLiteral("s"))));
    finishTurn();
    EXPECT_EQ(m_query->runCount(), 2) << "a table the read does not name";
}

TEST_F(LiveQueryTest, AsleepItOnlyNotesChangesAndWakingRunsOnceWhenSomethingChanged)
{
    m_query->setAwake(false);
    writeChapter();
    writeChapter();
    finishTurn();
    EXPECT_EQ(m_query->runCount(), 1);
    m_query->setAwake(true);
    // Waking runs the missed read inside the call, before the event loop turns, and the turn that
    // follows adds no second run.
    EXPECT_EQ(m_query->runCount(), 2);
    finishTurn();
    EXPECT_EQ(m_query->runCount(), 2);

    m_query->setAwake(false);
    m_query->setAwake(true);
    EXPECT_EQ(m_query->runCount(), 2) << "nothing changed while asleep";

    m_query->setAwake(false);
    m_query->refresh();
    EXPECT_EQ(m_query->runCount(), 2);
    m_query->setAwake(true);
    EXPECT_EQ(m_query->runCount(), 3) << "a refresh asked for while asleep runs on waking";
}

TEST_F(LiveQueryTest, FallingAsleepWithARerunQueuedRunsItOnlyOnWaking)
{
    writeChapter();
    // The re-run is already queued here, so sleep must hold it back when the turn ends and keep
    // the change noted for waking.
    m_query->setAwake(false);
    finishTurn();
    EXPECT_EQ(m_query->runCount(), 1);
    m_query->setAwake(true);
    finishTurn();
    EXPECT_EQ(m_query->runCount(), 2);
}

TEST_F(LiveQueryTest, RefreshRunsAtOnceAndSatisfiesTheQueuedRerun)
{
    writeChapter();
    // The direct run already reads the new chapter, so the queued one has nothing left to do: the
    // count goes from 1 to 2 and stays there.
    m_query->refresh();
    EXPECT_EQ(m_query->runCount(), 2);
    finishTurn();
    EXPECT_EQ(m_query->runCount(), 2);
}

TEST_F(LiveQueryTest, OwnWriteIsIgnoredButALaterWriteRerunsTheRead)
{
    {
        // Writes are ignored for the lifetime of this guard, so the block must close before a
        // write that should count.
        LiveQuery::OwnWrite own(*m_query);
        writeChapter();
    }
    finishTurn();
    EXPECT_EQ(m_query->runCount(), 1);
    writeChapter();
    finishTurn();
    EXPECT_EQ(m_query->runCount(), 2);

    // Another write in the same turn as the owner's own still counts.
    writeChapter();
    {
        // The guard must not cancel the re-run queued by the write before it, so the count still
        // rises from 2 to 3.
        LiveQuery::OwnWrite own(*m_query);
        writeChapter();
    }
    finishTurn();
    EXPECT_EQ(m_query->runCount(), 3);
}

TEST_F(LiveQueryTest, DestroyedWithARerunQueuedNeverRunsAgain)
{
    writeChapter();
    m_query.reset();
    finishTurn();
    // The query is gone, so the fixture's own counter has to show that the queued call did
    // nothing.
    EXPECT_EQ(m_reads, 1);
}

} // namespace
} // namespace tessaly::test
