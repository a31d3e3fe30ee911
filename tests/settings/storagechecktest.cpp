/*
 * Checks the arithmetic on storage use and the measuring of real files. Estimates built from plain
 * numbers test the warning levels, the overflow limit and the case of no quota, and a table of
 * sizes tests the formatting. The last test measures the workspace's database on disk and compares
 * the result with the sizes of its files.
 */
#include "testsupport.h"

#include "settings/storagecheck.h"

#include <QFile>

#include <cmath>
#include <limits>

namespace tessaly::test {
namespace {

struct LevelCase
{
    qint64 used;
    qint64 quota;
    StorageLevel level;
};

class StorageLevelTest : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P(StorageLevelTest, LevelFollowsTheShareUsed)
{
    const LevelCase c = GetParam();
    EXPECT_EQ(estimateFromNumbers(c.used, c.quota).level, c.level);
}

// The limits belong to the higher level: 80 % already warns and 92 % is critical. 919 of 1000 is
// 91.9 % and must not be rounded up to critical. A quota of zero gives no share, so it stays Ok.
INSTANTIATE_TEST_SUITE_P(Thresholds, StorageLevelTest,
                         ::testing::Values(LevelCase{79, 100, StorageLevel::Ok},
                                           LevelCase{80, 100, StorageLevel::Warn},
                                           LevelCase{919, 1000, StorageLevel::Warn},
                                           LevelCase{92, 100, StorageLevel::Critical},
                                           LevelCase{500, 0, StorageLevel::Ok}));

TEST(StorageCheckTest, QuotaOfZeroHasNoRatio)
{
    const StorageEstimate estimate = estimateFromNumbers(500, 0);
    EXPECT_TRUE(estimate.supported);
    EXPECT_EQ(estimate.usageRatio, 0.0);
}

TEST(StorageCheckTest, OverflowIsReachedAtNinetyEightPercent)
{
    const qint64 gb = 1000LL * 1000 * 1000;
    // 9800 * gb / 1000 is 9.8 GB, exactly 98 % of 10 GB, which already counts as overflow; one
    // byte less does not.
    EXPECT_TRUE(wouldOverflow(estimateFromNumbers(9800 * gb / 1000, 10 * gb), 0));
    EXPECT_FALSE(wouldOverflow(estimateFromNumbers(9800 * gb / 1000 - 1, 10 * gb), 0));
    // The added bytes count too: 9 GB + 0.8 GB reaches the same 9.8 GB.
    EXPECT_TRUE(wouldOverflow(estimateFromNumbers(9 * gb, 10 * gb), 800 * gb / 1000));
    EXPECT_FALSE(wouldOverflow(estimateFromNumbers(9 * gb, 10 * gb), -5 * gb));
    // Multiplying this size by 100 in qint64 would leave the range of the type, yet the answer
    // must still be true.
    EXPECT_TRUE(wouldOverflow(estimateFromNumbers(0, 10 * gb), std::numeric_limits<qint64>::max()));
    // 98 % of 99 bytes is 97.02: 97 bytes stay below it.
    EXPECT_FALSE(wouldOverflow(estimateFromNumbers(97, 99), 0));
    EXPECT_TRUE(wouldOverflow(estimateFromNumbers(98, 99), 0));
    // Neither a default estimate nor a quota of zero reports an overflow, even for another
    // gigabyte.
    EXPECT_FALSE(wouldOverflow(StorageEstimate{}, gb));
    EXPECT_FALSE(wouldOverflow(estimateFromNumbers(5, 0), gb));
}

struct FormatCase
{
    double bytes;
    const char *text;
};

class FormatBytesTest : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatBytesTest, ShowsTheLargestFittingUnit)
{
    EXPECT_EQ(formatBytes(GetParam().bytes), QString::fromUtf8(GetParam().text));
}

// Units step by 1024, with one decimal below 10 and none from 10 on: 1536 / 1024 is 1.5 KB, 10240
// / 1024 is 10 KB. Bytes have no decimal. TB is the last unit, so 5 * 1024 TB shows as 5120 TB.
// Negative and non-finite sizes show as 0 B.
INSTANTIATE_TEST_SUITE_P(Sizes, FormatBytesTest,
                         ::testing::Values(FormatCase{0, "0 B"}, FormatCase{1023, "1023 B"},
                                           FormatCase{1536, "1.5 KB"}, FormatCase{10240, "10 KB"},
                                           FormatCase{-1, "0 B"},
                                           FormatCase{std::numeric_limits<double>::quiet_NaN(), "0 B"},
                                           FormatCase{std::numeric_limits<double>::infinity(), "0 B"},
                                           FormatCase{1024, "1.0 KB"},
                                           FormatCase{9.8 * 1024 * 1024 * 1024, "9.8 GB"},
                                           FormatCase{5.0 * 1024 * 1024 * 1024 * 1024 * 1024, "5120 TB"}));

using StorageEstimateTest = WorkspaceTest;

TEST_F(StorageEstimateTest, MeasuresTheDatabaseFilesAndTheirVolume)
{
    const QString path = pathInTemp(QStringLiteral("TessalyDb.sqlite"));
    const StorageEstimate estimate = getStorageEstimate(path);
    ASSERT_TRUE(estimate.supported);
    qint64 files = 0;
    // SQLite may keep a write-ahead log and its shared index beside the database; they count as
    // use when they exist.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        files += QFile::exists(path + suffix) ? QFile(path + suffix).size() : 0;
    EXPECT_EQ(estimate.usageBytes, files);
    EXPECT_GT(estimate.usageBytes, 0);
    EXPECT_GE(estimate.quotaBytes, estimate.usageBytes);

    EXPECT_EQ(getStorageEstimate(pathInTemp(QStringLiteral("missing.sqlite"))), StorageEstimate{});
    EXPECT_EQ(getStorageEstimate(QString()), StorageEstimate{});
}

} // namespace
} // namespace tessaly::test
