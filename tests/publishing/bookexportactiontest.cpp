/*
 * Drives exportPublishedBook from the offered file name to the finished file and the toast, once
 * with success and once with failure. The fixture stores a book and a chapter, and a
 * DownloadTargetAnswer gives the target path in place of a user. The tests then check the returned
 * value, the toast texts gathered in m_toastTexts and what is on disk.
 */
#include "publishing/ui/bookexportaction.h"

#include "app/i18n.h"
#include "app/ui/downloadtarget.h"
#include "app/workspace.h"
#include "store/preferencekeys.h"
#include "store/preferences.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

class BookExportActionTest : public test::ViewTest
{
protected:
    void SetUp() override
    {
        test::ViewTest::SetUp();
        // The slash in the title cannot stand in a file name, so the suggestion must turn 寒山/夜雨
        // into 寒山-夜雨.
        m_book = m_build.book({{"title", "寒山/夜雨"}});
        m_build.chapter(m_book, {{"title", "一"}, {"content", "<p>雨停了。</p>"}});
    }

    QString m_book;
};

TEST_F(BookExportActionTest, SuggestsASafeNameWritesTheFileAndSaysSo)
{
    QString suggested;
    const QString path = pathInTemp(QStringLiteral("out.epub"));
    const DownloadTargetAnswer answer([&](const QString &offered) {
        // The offered name is only recorded; the file goes to the returned path, whatever was
        // suggested.
        suggested = offered;
        return path;
    });
    // Written before the export, because the creator in the package is read from this profile.
    m_preferences->write(PreferenceKeys::homeProfile, Record{{"name", "沈青"}});
    ASSERT_TRUE(exportPublishedBook(nullptr, *m_workspace, m_book, BookExportFormat::Epub));
    EXPECT_EQ(QFileInfo(suggested).fileName(), QStringLiteral("寒山-夜雨.epub"));
    EXPECT_EQ(m_toastTexts, QStringList{translate(QStringLiteral("publishing.export.done"))});

    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
    ASSERT_TRUE(zip.setCurrentFile(QStringLiteral("OEBPS/content.opf")));
    QuaZipFile package(&zip);
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(package.readAll()).contains(QStringLiteral("<dc:creator>沈青</dc:creator>")))
        << "the author is the home profile's name";
}

TEST_F(BookExportActionTest, AFailureIsToldAndLeavesNoFile)
{
    // The parent folders are never made, so opening the target fails.
    const QString path = pathInTemp(QStringLiteral("missing/folder/out.txt"));
    const DownloadTargetAnswer answer([&](const QString &) { return path; });
    EXPECT_FALSE(exportPublishedBook(nullptr, *m_workspace, m_book, BookExportFormat::Txt));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(m_toastTexts.size(), 1);
    EXPECT_TRUE(m_toastTexts.first().startsWith(QStringLiteral("The book could not be exported")));
}

} // namespace
} // namespace tessaly
