/*
 * Cuts the power at random points of a fixed run of database steps and checks what the reopened
 * workspace holds. A reference run without a cut first records the workspace after each step and
 * counts the writes and syncs the steps take. Each round then replays the same steps on a fresh
 * file with the cut armed at one of those operations, reopens the file and looks for its state
 * among the recorded ones. The clock is fixed for all runs, so that the states can be compared
 * byte for byte.
 */
#include "crashvfs.h"
#include "powerlossround.h"
#include "powerlossworkload.h"

#include "store/clock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

constexpr int kSteps = 30;

// The workspace a reference run left after each step (the first: before any).
struct Reference
{
    std::vector<QByteArray> states;
    std::uint64_t operations = 0; // writes and syncs of all the steps
};

class DatabasePowerLossTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        Clock::setFixedNow(
            QDateTime::fromString(QStringLiteral("2026-03-05T10:00:00.000Z"), Qt::ISODateWithMs));
        Clock::setLocalZone(QTimeZone::utc());
    }
    void TearDown() override { Clock::reset(); }

    Reference reference(const PowerLossWorkload &workload)
    {
        Reference reference;
        CrashVfs vfs;
        Database db;
        EXPECT_TRUE(db.open(m_folder.filePath(QStringLiteral("reference.sqlite"))).ok());
        EXPECT_TRUE(workload.prepare(db));
        reference.states.push_back(PowerLossWorkload::state(db));
        // Read after prepare, as the cuts are armed after prepare too: their range must cover the
        // steps alone.
        const std::uint64_t start = vfs.operations();
        for (const PowerLossWorkload::Step &step : workload.steps()) {
            EXPECT_TRUE(workload.run(db, step));
            reference.states.push_back(PowerLossWorkload::state(db));
        }
        reference.operations = vfs.operations() - start;
        return reference;
    }

    // The -wal and -shm files go with the database they belong to, since the next round creates
    // another one under the same path.
    void removeWorkspace(const QString &path)
    {
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
    }

    QTemporaryDir m_folder{powerLossScratch()};
};

// The power goes at a random write or sync of a run of saves, reorders and restores; the disk
// keeps a random prefix of what was not synced. The reopened workspace must be sound and hold
// exactly the steps that returned: the step cut short is there whole or not at all.
TEST_F(DatabasePowerLossTest, NoReturnedSaveIsLostAndNoStepIsHalfApplied)
{
    const std::uint64_t seed = powerLossSeed();
    const PowerLossWorkload workload(seed, kSteps, m_folder.path());
    const Reference expected = reference(workload);
    ASSERT_EQ(expected.states.size(), std::size_t(kSteps + 1));
    ASSERT_GT(expected.operations, 0U);
    // The generator runs on from cut to cut, so repeating cut 7 takes the same seed and the cuts 0
    // to 6 before it.
    std::mt19937_64 random(seed);
    const int cuts = powerLossCuts();
    for (int cut = 0; cut < cuts; ++cut) {
        const QString path = m_folder.filePath(QStringLiteral("cut.sqlite"));
        const std::uint64_t at = std::uniform_int_distribution<std::uint64_t>(1, expected.operations)(random);
        std::size_t returned = 0;
        bool cutShort = false;
        {
            CrashVfs vfs;
            {
                // This scope closes the database before vfs.cut settles what the disk keeps, and
                // the outer one ends the VFS before the file is reopened.
                Database db;
                ASSERT_TRUE(db.open(path).ok());
                ASSERT_TRUE(workload.prepare(db));
                vfs.armCut(at);
                // The power may go during a step that still returns true. The loop ends there as
                // well, but the step counts as returned and its whole effect is required.
                while (returned < workload.steps().size() && !vfs.powerLost()) {
                    if (!workload.run(db, workload.steps().at(returned))) {
                        ASSERT_TRUE(vfs.powerLost()) << "a step failed with the power on";
                        cutShort = true;
                        break;
                    }
                    ++returned;
                }
            }
            vfs.cut(random);
        }
        const std::string context = "seed " + std::to_string(seed) + ", cut " + std::to_string(cut) +
                                    " at operation " + std::to_string(at) + " after " +
                                    std::to_string(returned) + " steps";
        Database db;
        ASSERT_TRUE(db.open(path).ok()) << context;
        const QList<QVariantList> check = db.select(QStringLiteral("PRAGMA integrity_check"));
        ASSERT_EQ(check.size(), 1) << context;
        ASSERT_EQ(check.front().value(0).toString(), QStringLiteral("ok")) << context;
        const QByteArray state = PowerLossWorkload::state(db);
        // With 7 steps returned and the eighth cut short, states 7 and 8 both pass; had no step
        // failed, only state 7 would. The index returned + 1 stays in range because a step cut
        // short is one of the kSteps.
        const bool whole =
            state == expected.states.at(returned) || (cutShort && state == expected.states.at(returned + 1));
        ASSERT_TRUE(whole) << context
                           << (cutShort ? ": the step cut short is half there" : ": a returned step is lost");
        db.close();
        removeWorkspace(path);
    }
}

} // namespace
} // namespace tessaly::test
