/*
 * Drives the launcher's dialog from opening to the resulting review window, with a link too long
 * for a line edit's default limit. The text is generated the same way on each run, so the link's
 * length and the number of paragraph cards can be checked.
 */
#include "review/ui/reviewlauncher.h"
#include "review/reviewlink.h"
#include "review/ui/paragraphcard.h"
#include "review/ui/reviewwindow.h"
#include "store/preferences.h"
#include "store/preferencestore.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Text that compresses poorly, so that its link is long.
QString scatteredText(int length)
{
    QString text;
    std::uint32_t state = 12345;
    for (int i = 0; i < length; ++i) {
        // Unsigned arithmetic wraps at 32 bits, which keeps the sequence well defined and
        // repeatable. The upper half picks the character: the first state is 3554416254, its upper
        // half 54236, and 54236 % 0x5000 is 13276, giving U+81DC. Results stay within U+4E00 to
        // U+9DFF, clear of surrogates.
        state = state * 1103515245u + 12345u;
        text += QChar(char16_t(0x4E00 + (state >> 16) % 0x5000));
        if (i % 400 == 399)
            text += QStringLiteral("\n\n");
    }
    return text;
}

TEST(ReviewLauncherTest, OpenReviewLinkTakesLinksLongerThanALineEditsUsualLimit)
{
    QTemporaryDir dir;
    PreferenceStore store(dir.filePath(QStringLiteral("preferences.ini")));
    Preferences preferences(store);
    ReviewPayload payload;
    payload.reviewId = QStringLiteral("r-long");
    payload.chapterTitle = QStringLiteral("長夜");
    payload.content = scatteredText(20000);
    const QString link = ReviewLink::make(payload);
    // QLineEdit cuts text at 32767 characters by default, so a shorter link could pass without the
    // limit being raised.
    ASSERT_GT(link.size(), 40000);

    QWidget window;
    ReviewLauncher launcher(preferences, &window);
    // Queued before askAndOpen(), because that call waits in the dialog's own event loop. The
    // timer fires inside that loop, and accept() lets the call return.
    QTimer::singleShot(0, [&link] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->findChild<QLineEdit *>()->setText(link);
        // For review by eye when TESSALY_SCREENS names a folder.
        if (const QString folder = qEnvironmentVariable("TESSALY_SCREENS"); !folder.isEmpty())
            dialog->grab().save(folder + QStringLiteral("/review-link-dialog.png"));
        dialog->accept();
    });
    launcher.askAndOpen();

    const QList<ReviewWindow *> opened = window.findChildren<ReviewWindow *>();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_FALSE(opened.first()->isUnavailable());
    // 20000 characters with a break after every 400 make 50 paragraphs; the break at the very end
    // adds no card.
    EXPECT_EQ(opened.first()->paragraphCards().size(), 50);
    if (const QString folder = qEnvironmentVariable("TESSALY_SCREENS"); !folder.isEmpty()) {
        opened.first()->resize(1000, 700);
        opened.first()->grab().save(folder + QStringLiteral("/review-long-link.png"));
    }
}

} // namespace
} // namespace tessaly
