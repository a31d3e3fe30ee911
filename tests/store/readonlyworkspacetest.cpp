/*
 * Opens a small workspace after taking away write access and checks what still works: reading,
 * exporting and starting the window, while saving, restoring and upgrading are refused with a
 * specific error. The fixture builds the workspace in a subfolder while it is still writable, and
 * each test then holds a medium object for as long as the restriction is needed. Tests that
 * compare the file take its bytes beforehand and again once the database and the medium have gone
 * out of scope.
 */
#include "testsupport.h"

#include "app/i18n.h"
#include "app/singleinstance.h"
#include "app/storeresultreport.h"
#include "app/workspacelock.h"
#include "export/backuprestore.h"
#include "export/exportfiles.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QDir>
#include <QFile>

namespace tessaly::test {
namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file, so a comparison
    // means something only if one side is known to have content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A workspace with one book and one chapter in its own folder, which the tests then make
// unwritable as a read-only medium would be.
class ReadOnlyWorkspaceTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        // The language belongs to a shared instance, so it is kept here and put back in TearDown.
        // English is needed because one test compares a message word for word.
        m_language = I18n::instance().language();
        I18n::instance().setLanguage(QStringLiteral("en"));
        // A subfolder of its own can be made unwritable while backups still go to the temporary
        // folder around it.
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("medium")));
        m_folder = pathInTemp(QStringLiteral("medium"));
        m_path = m_folder + QStringLiteral("/TessalyDb.sqlite");
        // Local to SetUp, so this connection is gone before a test makes the file read-only.
        Database db;
        ASSERT_TRUE(db.open(m_path).ok());
        Record book = RecordDefaults::book(QStringLiteral("s1"));
        book["id"] = "b1";
        ASSERT_TRUE(db.put(Tables::books, book));
        Record chapter = RecordDefaults::chapter(QStringLiteral("b1"), 0);
        chapter["id"] = "c1";
        chapter["title"] = "雨夜";
        ASSERT_TRUE(db.put(Tables::chapters, chapter));
    }

    void TearDown() override
    {
        I18n::instance().setLanguage(m_language);
        WorkspaceTest::TearDown();
    }

    // The folder and the file, or the file alone, made unwritable.
    std::unique_ptr<ReadOnlyMedium> makeReadOnly(bool folderToo) const
    {
        return std::make_unique<ReadOnlyMedium>(folderToo ? QStringList{m_path, m_folder}
                                                          : QStringList{m_path});
    }

    QString m_language;
    QString m_folder;
    QString m_path;
};

// Read-only with the folder (no WAL's shared memory can be made beside it) and with the file alone.
TEST_F(ReadOnlyWorkspaceTest, OpensReadsExportsAndRefusesWritesWithoutTouchingTheFile)
{
    for (const bool folderToo : {true, false}) {
        SCOPED_TRACE(folderToo ? "folder and file" : "file alone");
        const QByteArray before = bytesOf(m_path);
        ASSERT_FALSE(before.isEmpty());
        {
            // Declared before the database, so it is destroyed after it: the connection closes
            // while the file is still unwritable.
            const auto medium = makeReadOnly(folderToo);
            // Where writes cannot be blocked, the refusals expected below would not happen, so the
            // test is skipped instead of failing.
            if (!medium->holds())
                GTEST_SKIP() << "cannot simulate a read-only medium here: " << medium->reason().toStdString();
            Database db;
            const Database::OpenResult opened = db.open(m_path);
            ASSERT_TRUE(opened.ok()) << opened.detail.toStdString();
            EXPECT_TRUE(db.isReadOnly());
            const std::optional<Record> chapter = db.get(Tables::chapters, QStringLiteral("c1"));
            ASSERT_TRUE(chapter);
            EXPECT_EQ(textField(*chapter, "title"), QStringLiteral("雨夜"));
            EXPECT_EQ(db.chaptersOfBook(QStringLiteral("b1")).size(), 1u);

            Record changed = *chapter;
            changed["title"] = "晴天";
            const StoreResult written = db.put(Tables::chapters, changed);
            EXPECT_EQ(written.error, StoreError::ReadOnly);
            // The caller passes the key of a general save message, but the read-only error has its
            // own text and that takes precedence.
            EXPECT_EQ(storeFailureText(written, QStringLiteral("writingDesk.saveFailed")),
                      QStringLiteral("This workspace is open read-only; changes can't be saved."));
            // The refused title must not show up in later reads from the same connection either.
            EXPECT_EQ(textField(*db.get(Tables::chapters, QStringLiteral("c1")), "title"),
                      QStringLiteral("雨夜"));

            const QString backup = pathInTemp(QStringLiteral("backup.json"));
            const ExportResult exported = exportFullBackup(db, backup);
            EXPECT_TRUE(exported.complete()) << exported.error.toStdString();
            EXPECT_TRUE(bytesOf(backup).contains("雨夜"));
            QFile document(backup);
            ASSERT_TRUE(document.open(QIODevice::ReadOnly));
            // The document is the backup just exported, so the refusal comes from the workspace
            // and not from the contents of the file.
            EXPECT_EQ(restoreBackupDocument(db, document).error, RestoreError::ReadOnly);
            document.close();
            // Removed so that the second round has to produce its own backup.
            QFile::remove(backup);
        }
        EXPECT_EQ(bytesOf(m_path), before);
    }
}

// What cannot be read stays refused for what it is; an older workspace cannot be upgraded.
TEST_F(ReadOnlyWorkspaceTest, ForeignOrOutdatedFilesOnAReadOnlyMediumAreRefusedForWhatTheyAre)
{
    struct Case
    {
        const char *name;
        std::function<void(const QString &)> make;
        Database::OpenError expected;
    };
    const std::vector<Case> cases{
        {"foreign",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // 8192 equal bytes lack the header that starts an SQLite database, so the file must
             // be reported as not being a workspace.
             file.write(QByteArray(8192, 'x'));
         },
         Database::OpenError::NotWorkspace},
        {"older",
         [](const QString &path) {
             QFile::remove(path);
             // A workspace at version 2 would have to be upgraded, which means writing to it. The
             // error says so, instead of calling the file foreign.
             ASSERT_TRUE(Database::createAtVersion(path, 2).ok());
         },
         Database::OpenError::ReadOnlyOutdated},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The file is replaced before the medium is made, while the path can still be written. The
        // medium of the previous case has ended with its block by then.
        c.make(m_path);
        const QByteArray before = bytesOf(m_path);
        {
            const auto medium = makeReadOnly(true);
            if (!medium->holds())
                GTEST_SKIP() << "cannot simulate a read-only medium here: " << medium->reason().toStdString();
            Database db;
            EXPECT_EQ(db.open(m_path).error, c.expected);
            // A failed open must leave the object closed, not half usable.
            EXPECT_FALSE(db.isOpen());
        }
        EXPECT_EQ(bytesOf(m_path), before);
    }
}

// The lock file cannot be made in a read-only folder: the window starts without it.
TEST_F(ReadOnlyWorkspaceTest, StartsWithoutTheLockWhereTheFolderCannotHoldIt)
{
    const auto medium = makeReadOnly(true);
    if (!medium->holds())
        GTEST_SKIP() << "cannot simulate a read-only medium here: " << medium->reason().toStdString();
    WorkspaceLock lock(m_path);
    EXPECT_FALSE(lock.tryLock());
    // A failed tryLock alone could also mean that another process holds the lock; this call tells
    // the two apart.
    EXPECT_TRUE(lock.cannotBeCreated());
    SingleInstance instance(m_path);
    // The claim is still First, so a missing lock file is not taken for a window that is already
    // running.
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::First);
    EXPECT_FALSE(QFile::exists(m_path + QStringLiteral(".lock")));
}

TEST_F(ReadOnlyWorkspaceTest, CommandLineReadsAndExportsButDoesNotRestore)
{
    const QString backup = pathInTemp(QStringLiteral("backup.json"));
    const auto medium = makeReadOnly(true);
    if (!medium->holds())
        GTEST_SKIP() << "cannot simulate a read-only medium here: " << medium->reason().toStdString();
    // The backup path lies outside the read-only folder, so the export needs write access only to
    // its target.
    const CliRun exported = runCli({QStringLiteral("--db"), m_path, QStringLiteral("backup"),
                                    QStringLiteral("export"), QStringLiteral("-o"), backup});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_TRUE(bytesOf(backup).contains("雨夜"));
    const CliRun restored =
        runCli({QStringLiteral("--db"), m_path, QStringLiteral("backup"), QStringLiteral("restore"), backup});
    // The same backup is now the input, so it exists and is complete, and the error text must name
    // the workspace as the obstacle.
    EXPECT_NE(restored.exitCode, 0);
    EXPECT_TRUE(restored.err.contains("cannot be written")) << restored.err.toStdString();
}

} // namespace
} // namespace tessaly::test
