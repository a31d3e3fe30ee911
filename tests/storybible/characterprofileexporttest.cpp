/*
 * Runs the export of a character profile from the stored record to a PDF on disk. A callback takes
 * the place of the question where to save, and the test then checks the suggested name, the
 * button, the file and the toast.
 */
#include "storybible/ui/characterprofileexport.h"

#include "app/i18n.h"
#include "app/toastcenter.h"
#include "app/ui/downloadtarget.h"
#include "store/tablenames.h"
#include "testsupport.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>

namespace tessaly {
namespace {

class CharacterProfileExportTest : public test::WorkspaceTest
{
};

TEST_F(CharacterProfileExportTest, OffersTheFileNameAndWritesThePdf)
{
    // Fixes the wording of the toast checked at the end; the file name and button label expected
    // below are Chinese even so.
    I18n::instance().setLanguage(QStringLiteral("en"));
    ASSERT_TRUE(m_db.put(Tables::characters, Record::parse(R"({"id":"k1","bookId":"b1","name":"林動"})")));
    ToastCenter toasts;
    QSignalSpy toasted(&toasts, &ToastCenter::toastRequested);
    QPushButton button(QStringLiteral("匯出 PDF"));
    QString suggested;
    QString seenOnButton;
    const QString target = pathInTemp(QStringLiteral("out.pdf"));
    // Called in the middle of the export, so the button text caught here is the one shown while
    // work is going on.
    const DownloadTargetAnswer answer([&](const QString &path) {
        suggested = path;
        seenOnButton = button.text();
        return target;
    });
    EXPECT_TRUE(exportCharacterProfile(nullptr, toasts, m_db, QStringLiteral("k1"), {}, &button));
    // Only the end is compared, since the folder in front depends on the machine.
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/林動_角色檔案_2026-03-05.pdf")))
        << suggested.toStdString();
    EXPECT_EQ(seenOnButton, QStringLiteral("匯出中……"));
    EXPECT_EQ(button.text(), QStringLiteral("匯出 PDF"));
    EXPECT_TRUE(button.isEnabled());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    ASSERT_EQ(toasted.count(), 1);
    EXPECT_EQ(toasted.at(0).at(0).toString(), QStringLiteral("PDF saved"));
}

} // namespace
} // namespace tessaly
