/*
 * Drives the backup widget against a workspace database and judges it by the signals it emits, the
 * files it writes and the records left behind. The fixture seeds one book and switches the
 * interface to English, because toast texts are compared literally. The restore and export tests
 * attach their spies before calling the section, since a QSignalSpy records only what is emitted
 * after its construction. The last test renders the widget to image files and runs only when an
 * environment variable names a folder.
 */
#include "export/ui/backupsection.h"
#include "app/i18n.h"
#include "backupfixture.h"
#include "export/backupdocument.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace tessaly {
namespace {

class BackupSectionTest : public test::WorkspaceTest
{
protected:
    void SetUp() override
    {
        test::WorkspaceTest::SetUp();
        I18n::instance().setLanguage(QStringLiteral("en"));
        ASSERT_TRUE(m_db.put(QStringLiteral("books"), Record::parse(R"({"id":"b1","title":"舊"})")));
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(pathInTemp(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }

    // The text is argument 0 of the signal. With no toast at all this gives an empty string, so
    // the comparison fails instead of last() reading from an empty list.
    QString lastToast(const QSignalSpy &spy, int index) const
    {
        return spy.isEmpty() ? QString() : spy.last().at(index).toString();
    }
    // With no toast the result is nullopt, which equals no ToastKind, so a missing signal fails
    // the expectation.
    static std::optional<ToastKind> lastKind(const QSignalSpy &spy)
    {
        return spy.isEmpty() ? std::nullopt : std::optional(spy.last().at(1).value<ToastKind>());
    }
};

TEST_F(BackupSectionTest, RestoreKeepsASafetyBackupThenReplacesTheWorkspace)
{
    BackupSection section(m_db);
    QSignalSpy toasts(&section, &BackupSection::toastRequested);
    QSignalSpy restored(&section, &BackupSection::restored);
    // Taken before the restore, to be compared byte for byte with the safety file. The two match
    // only while the workspace clock stands still, because exportedAt is part of the document.
    const QByteArray before = buildBackupDocument(m_db);
    const QString file =
        writeFile(QStringLiteral("in.json"),
                  test::withEveryTable(
                      R"({"exportedAt":"x","version":1,"tables":{"books":[{"id":"b2","title":"新"}]}})"));

    section.restoreFrom(file);
    EXPECT_EQ(lastKind(toasts), ToastKind::Success);
    EXPECT_TRUE(lastToast(toasts, 0).startsWith(QStringLiteral("Backup restored.")));
    EXPECT_EQ(restored.count(), 1);
    // A restore replaces and does not merge: b1 is not in the document, so it has to be gone.
    EXPECT_FALSE(m_db.get(QStringLiteral("books"), QStringLiteral("b1")));
    EXPECT_TRUE(m_db.get(QStringLiteral("books"), QStringLiteral("b2")));

    QFile safety(pathInTemp(QStringLiteral("tessaly-backup-before-restore-2026-03-05T10-00-00.000Z.json")));
    ASSERT_TRUE(safety.open(QIODevice::ReadOnly));
    EXPECT_EQ(safety.readAll(), before);
}

TEST_F(BackupSectionTest, RefusedBackupSaysWhyAndChangesNothing)
{
    BackupSection section(m_db);
    QSignalSpy toasts(&section, &BackupSection::toastRequested);
    QSignalSpy restored(&section, &BackupSection::restored);
    section.restoreFrom(writeFile(QStringLiteral("bad.json"), R"({"version":2})"));
    EXPECT_EQ(lastToast(toasts, 0),
              QStringLiteral("This file is not a Tessaly backup. Nothing was changed."));
    EXPECT_EQ(lastKind(toasts), ToastKind::Warning);
    EXPECT_EQ(restored.count(), 0);
    EXPECT_TRUE(m_db.get(QStringLiteral("books"), QStringLiteral("b1")));
}

TEST_F(BackupSectionTest, ExportsReportCompletionOrFailure)
{
    BackupSection section(m_db);
    QSignalSpy toasts(&section, &BackupSection::toastRequested);
    section.exportLibraryTo(pathInTemp(QStringLiteral("library.md")));
    EXPECT_EQ(lastToast(toasts, 0), QStringLiteral("Export complete"));
    EXPECT_TRUE(QFile::exists(pathInTemp(QStringLiteral("library.md"))));

    // The folder "missing" does not exist, so the file cannot be created.
    section.exportBackupTo(pathInTemp(QStringLiteral("missing/backup.json")));
    EXPECT_EQ(lastKind(toasts), ToastKind::Warning);
    EXPECT_TRUE(lastToast(toasts, 0).startsWith(QStringLiteral("Export failed")));
}

// Pictures for review when TESSALY_SCREENS names a folder.
TEST_F(BackupSectionTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSALY_SCREENS not set";
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
    QDir().mkpath(folder);
    for (const QString &language : I18n::supportedLanguages()) {
        I18n::instance().setLanguage(language);
        BackupSection section(m_db);
        // The section is built after setLanguage, so the size hint gives the height that this
        // language's texts need.
        section.resize(640, section.sizeHint().height());
        section.show();
        EXPECT_TRUE(
            section.grab().save(QDir(folder).filePath(QStringLiteral("backupsection-%1.png").arg(language))));
    }
    // The language belongs to a singleton shared by the whole process, so later tests need it set
    // back.
    I18n::instance().setLanguage(QStringLiteral("en"));
}

} // namespace
} // namespace tessaly
