#include "syncjournal.h"
#include "testsupport.h"

#include "export/exportfiles.h"
#include "store/tablenames.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <functional>

namespace tessaly::test {
namespace {

std::string contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The file as an earlier export left it, safely on the disk.
void writeDurably(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
    file.flush();
    ASSERT_EQ(::fsync(file.handle()), 0);
}

class FilePowerLossTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        ASSERT_TRUE(m_db.put(Tables::books, {{"id", "b1"}, {"title", "青雲志"}}).ok());
        ASSERT_TRUE(m_db.put(Tables::chapters, {{"id", "ch1"},
                                                {"bookId", "b1"},
                                                {"title", "第一章"},
                                                {"content", "<p>林風抬頭。</p>"},
                                                {"sortOrder", 0}})
                        .ok());
    }

    // Writes the file through write and checks every moment a power cut could fall on.
    void expectReplacedWhole(const QString &path, const std::function<bool()> &write)
    {
        const SyncJournal::Inode before = SyncJournal::inodeOf(path.toStdString());
        std::string failure;
        {
            SyncJournal journal;
            ASSERT_TRUE(write()) << path.toStdString();
            failure = journal.checkReplacement(path.toStdString(), before, contentOf(path));
        }
        EXPECT_FALSE(contentOf(path).empty());
        EXPECT_EQ(failure, "") << path.toStdString();
    }
};

// Exports and the automatic backup taken before a restore replace their file whole: at any
// moment a power cut leaves the old file (or none) or the complete new one, and the new one
// survives once the export has returned.
TEST_F(FilePowerLossTest, ExportsAndBackupsLeaveTheOldFileOrTheWholeNewOne)
{
    const struct
    {
        const char *name;
        std::function<ExportResult(const Database &, const QString &)> exportTo;
    } exports[] = {
        {"backup.json", exportFullBackup},
        {"library.md", exportLibraryMarkdown},
        {"book.md",
         [](const Database &db, const QString &path) { return exportBookMarkdown(db, "b1", path); }},
    };
    for (const auto &format : exports) {
        const QString path = pathInTemp(QString::fromLatin1(format.name));
        writeDurably(path, QByteArrayLiteral("an earlier export"));
        expectReplacedWhole(path, [&] { return format.exportTo(m_db, path).ok; });
        // A first export, with no file before it.
        const QString fresh = pathInTemp(QStringLiteral("fresh-") + QString::fromLatin1(format.name));
        expectReplacedWhole(fresh, [&] { return format.exportTo(m_db, fresh).ok; });
    }
    const QString safety =
        QFileInfo(m_db.path())
            .absoluteDir()
            .filePath(QStringLiteral("tessaly-backup-before-restore-2026-03-05T10-00-00.000Z.json"));
    expectReplacedWhole(safety, [&] {
        const SafetyBackup backup = writeSafetyBackup(m_db);
        return backup.written.ok && backup.path == safety;
    });
}

// The check itself catches the classic fault: a new file renamed over the old one before its
// data was synced.
TEST_F(FilePowerLossTest, ARenameBeforeTheDataIsSyncedIsCaught)
{
    const QString path = pathInTemp(QStringLiteral("export.md"));
    writeDurably(path, QByteArrayLiteral("old"));
    const SyncJournal::Inode before = SyncJournal::inodeOf(path.toStdString());
    SyncJournal journal;
    const QString temporary = path + QStringLiteral(".tmp");
    QFile file(temporary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("new");
    file.close();
    ASSERT_EQ(std::rename(temporary.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
    const int folder = ::open(QFileInfo(path).absolutePath().toLocal8Bit().constData(), O_RDONLY);
    ASSERT_EQ(::fsync(folder), 0);
    ::close(folder);
    EXPECT_NE(journal.checkReplacement(path.toStdString(), before, "new"), "");
}

} // namespace
} // namespace tessaly::test
