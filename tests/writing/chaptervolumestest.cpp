/*
 * Checks how chapters are grouped into volumes. A volume is no record of its own but a name stored
 * on each chapter, so its groups follow from chapter order. The tests rename, move, reorder, back
 * up and restore, then read the names back in order to see which chapters kept or changed theirs.
 */
#include "testsupport.h"

#include "export/exportfiles.h"
#include "export/saferestore.h"
#include "store/tablenames.h"
#include "writing/chapteroperations.h"
#include "writing/chaptervolumes.h"

#include <QSignalSpy>

namespace tessaly::test {
namespace {

// The volume of every chapter of the book, in chapter order ("-" for none).
QStringList volumesOf(const Database &db, const QString &bookId)
{
    QStringList volumes;
    for (const ChapterSummary &chapter : ChapterSummary::listOfBook(db, bookId))
        volumes.append(chapter.volume.isEmpty() ? QStringLiteral("-") : chapter.volume);
    return volumes;
}

class ChapterVolumesTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        m_book = m_build.book();
        // Gives the book the order none, 卷一, 卷一, 卷二, 卷二, which the expected lists below start
        // from.
        for (const char *volume : {"", "卷一", "卷一", "卷二", "卷二"}) {
            Record fields = Record::object();
            // A chapter outside every volume has no field at all, rather than an empty one.
            if (*volume)
                fields["volume"] = volume;
            m_chapters.append(m_build.chapter(m_book, fields));
        }
    }

    QString m_book;
    QStringList m_chapters;
};

TEST(ChapterVolumeRuns, FollowChapterOrder)
{
    std::vector<ChapterSummary> chapters(6);
    const char *volumes[] = {"", "A", "A", "B", "", "A"};
    for (size_t i = 0; i < chapters.size(); ++i)
        chapters[i].volume = QString::fromUtf8(volumes[i]);
    const std::vector<ChapterVolumes::Run> runs = ChapterVolumes::runs(chapters);
    ASSERT_EQ(runs.size(), 5u);
    // Pairs of first index and length. The last A does not join the run at index 1, because B and
    // a chapter without a volume lie between; names lists A only once all the same.
    const std::pair<int, int> expected[] = {{0, 1}, {1, 2}, {3, 1}, {4, 1}, {5, 1}};
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, expected[i].first) << i;
        EXPECT_EQ(runs[i].count, expected[i].second) << i;
    }
    EXPECT_EQ(ChapterVolumes::names(chapters), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_FALSE(ChapterVolumes::anyVolume(std::vector<ChapterSummary>(3)));
}

TEST_F(ChapterVolumesTest, RenameChangesTheWholeVolumeInOneTransaction)
{
    const QString other = m_build.book();
    m_build.chapter(other, {{"volume", "卷一"}});
    QSignalSpy commits(&m_db, &Database::tablesChanged);
    // The blanks around the new name are trimmed before it is stored.
    ASSERT_TRUE(
        ChapterVolumes::rename(m_db, m_book, QStringLiteral("卷一"), QStringLiteral("  第一卷 ")).ok());
    EXPECT_EQ(commits.size(), 1);
    EXPECT_EQ(volumesOf(m_db, m_book), (QStringList{"-", "第一卷", "第一卷", "卷二", "卷二"}));
    EXPECT_EQ(volumesOf(m_db, other), QStringList{"卷一"}) << "another book's volume of that name stays";

    // A name of blanks only is accepted without an error but changes nothing, so a volume cannot
    // lose its name this way.
    ASSERT_TRUE(ChapterVolumes::rename(m_db, m_book, QStringLiteral("卷二"), QStringLiteral("   ")).ok());
    EXPECT_EQ(volumesOf(m_db, m_book).last(), QStringLiteral("卷二"));
}

TEST_F(ChapterVolumesTest, DraggedIntoAnotherVolumeTakesItsVolume)
{
    ASSERT_TRUE(ChapterOperations::move(m_db, m_book, m_chapters[0], m_chapters[3]).ok());
    // Chapter 0 lands at index 3, giving the order 1, 2, 3, 0, 4. It now sits between two chapters
    // of 卷二 and takes that name.
    EXPECT_EQ(volumesOf(m_db, m_book), (QStringList{"卷一", "卷一", "卷二", "卷二", "卷二"}));
    EXPECT_EQ(ChapterSummary::listOfBook(m_db, m_book)[3].id, m_chapters[0]);

    ASSERT_TRUE(ChapterVolumes::assign(m_db, m_chapters[0], QString()).ok());
    // Assigning an empty name removes the field, the same state as a chapter that never had a
    // volume.
    EXPECT_FALSE(m_db.get(Tables::chapters, m_chapters[0])->contains("volume"));
}

TEST_F(ChapterVolumesTest, VolumesSurviveAReorderAndABackupAndRestore)
{
    QStringList reversed = m_chapters;
    std::reverse(reversed.begin(), reversed.end());
    ASSERT_TRUE(ChapterOperations::reorder(m_db, m_book, reversed).ok());
    // The names travel with their chapters; they do not stay at their positions.
    EXPECT_EQ(volumesOf(m_db, m_book), (QStringList{"卷二", "卷二", "卷一", "卷一", "-"}));

    const QString backup = pathInTemp(QStringLiteral("backup.json"));
    ASSERT_TRUE(exportFullBackup(m_db, backup).ok);
    Database restored;
    ASSERT_TRUE(restored.open(pathInTemp(QStringLiteral("restored.sqlite"))).ok());
    ASSERT_TRUE(restoreFileAfterSafetyBackup(restored, backup).ok());
    // The same book id finds the chapters in the restored database, so ids, order and volumes all
    // have to come through the backup file.
    EXPECT_EQ(volumesOf(restored, m_book), (QStringList{"卷二", "卷二", "卷一", "卷一", "-"}));
}

} // namespace
} // namespace tessaly::test
