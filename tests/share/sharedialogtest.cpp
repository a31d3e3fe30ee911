/*
 * Exercises the share dialog with a card of known size and content and checks the exported
 * picture, the preview, the clipboard and the saved file. wideCard() supplies the request: its
 * paint function draws one strip at the bottom edge, so single pixels tell background from
 * content. Toasts are caught with a signal spy, and the file dialog is answered in code.
 */
#include "share/ui/sharedialog.h"
#include "app/toastcenter.h"
#include "app/ui/downloadtarget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// The caller's list is held by pointer, so it has to outlive the dialog. Without a list, theme
// changes are ignored.
ShareRequest wideCard(QStringList *themes = nullptr)
{
    ShareRequest request;
    request.title = QStringLiteral("今日進度");
    request.cardSize = QSize(1080, 520);
    request.themeChanged = [themes](const QString &theme) {
        if (themes)
            themes->append(theme);
    };
    request.paintCard = [](QPainter &painter, const QSize &size, const ShareCardColors &colors) {
        // Fills the lowest 40 rows, 480 to 519 on a card 520 high.
        painter.fillRect(QRect(QPoint(0, size.height() - 40), QSize(size.width(), 40)), colors.accent);
    };
    return request;
}

TEST(ShareDialog, ImageIsTwiceTheCardOnATransparentBackground)
{
    ToastCenter toasts;
    ShareDialog dialog(wideCard(), toasts);
    const QImage image = dialog.exportImage();
    EXPECT_EQ(image.size(), QSize(2160, 1040));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);                   // outside the rounded corner
    // At double size this is card point (540, 200), well above the strip; row 1020 below is card
    // row 510, inside it.
    EXPECT_EQ(image.pixelColor(1080, 400), QColor(Qt::white)); // the light card
    EXPECT_EQ(image.pixelColor(1080, 1020),
              ShareCard::colorsOf(QStringLiteral("light")).accent); // the content
}

TEST(ShareDialog, ThemesChangeThePreviewAndTellTheView)
{
    QStringList chosen;
    ToastCenter toasts;
    ShareDialog dialog(wideCard(&chosen), toasts);
    auto *preview = dialog.findChildren<QLabel *>().last();
    // 1080 × 0.38 is 410.4 and 520 × 0.38 is 197.6, which round to 410 and 198.
    EXPECT_EQ(preview->pixmap().deviceIndependentSize().toSize(), QSize(410, 198)); // 38 %
    dialog.setTheme(QStringLiteral("gold"));
    // Neither choosing the current theme again nor an unknown name counts as a change, so one
    // entry is left in the list.
    dialog.setTheme(QStringLiteral("gold"));
    dialog.setTheme(QStringLiteral("neon"));
    EXPECT_EQ(chosen, QStringList{QStringLiteral("gold")});
    EXPECT_EQ(dialog.exportImage().pixelColor(1080, 400),
              ShareCard::colorsOf(QStringLiteral("gold")).background);
    EXPECT_EQ(ShareCard::previewScale(QSize(1080, 1080)), 0.48);
}

TEST(ShareDialog, CopyPutsOnePngOnTheClipboardAndSaysSo)
{
    ToastCenter toasts;
    QSignalSpy toast(&toasts, &ToastCenter::toastRequested);
    ShareDialog dialog(wideCard(), toasts);
    ASSERT_TRUE(dialog.copy());
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat(QStringLiteral("image/png")));
    EXPECT_EQ(QImage::fromData(data->data(QStringLiteral("image/png")), "PNG").size(), QSize(2160, 1040));
    ASSERT_EQ(toast.size(), 1);
    EXPECT_EQ(toast.at(0).at(0).toString(), QStringLiteral("Image copied"));
}

TEST(ShareDialog, DownloadIsNamedAfterTheTitleAndSaysSo)
{
    QTemporaryDir dir;
    QString suggested;
    const QString target = dir.filePath(QStringLiteral("card.png"));
    DownloadTargetAnswer answer([&](const QString &path) {
        suggested = path;
        return target;
    });
    ToastCenter toasts;
    QSignalSpy toast(&toasts, &ToastCenter::toastRequested);
    bool closed = false;
    {
        // The block ends the dialog's life before the checks, so the closing callback has had its
        // chance to run by then.
        ShareRequest request = wideCard();
        request.closed = [&closed] { closed = true; };
        ShareDialog dialog(request, toasts);
        dialog.download();
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/今日進度.png")));
    const QImage written(target, "PNG");
    EXPECT_EQ(written.size(), QSize(2160, 1040));
    // The transparent corners survive in the file only if it has an alpha channel.
    EXPECT_TRUE(written.hasAlphaChannel());
    ASSERT_EQ(toast.size(), 1);
    EXPECT_EQ(toast.at(0).at(0).toString(), QStringLiteral("Image saved"));
}

} // namespace
} // namespace tessaly
