/*
 * Checks that the dialog shows a picture given as a data URL without scaling it, and that a
 * download writes the bytes it was given. DownloadTargetAnswer supplies the save path, so the test
 * can see the suggested name and choose the target itself.
 */
#include "app/ui/imagezoomdialog.h"
#include "app/toastcenter.h"
#include "app/ui/downloadtarget.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace tessaly::test {
namespace {

// Encodes a plain picture 20 pixels high. The buffer writes straight into bytes.
QByteArray jpeg(int width)
{
    QImage image(width, 20, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

TEST(ImageZoomDialog, ShowsThePictureAtFullSizeAndSavesItsBytesUnderItsName)
{
    const QByteArray bytes = jpeg(1200);
    const QString dataUrl = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
    ToastCenter toasts;
    ImageZoomDialog dialog(QStringLiteral("Cloud City"), {dataUrl, QStringLiteral("city.png")},
                           QStringLiteral("Download image"), toasts);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cloud City"));
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    // Labels without a picture have a null pixmap, so the first one with a pixmap is the picture.
    const auto shown =
        std::find_if(labels.begin(), labels.end(), [](QLabel *label) { return !label->pixmap().isNull(); });
    ASSERT_NE(shown, labels.end());
    EXPECT_EQ((*shown)->pixmap().width(), 1200);

    QTemporaryDir folder;
    QString suggested;
    // The lambda refers to folder and suggested, so both are declared before it.
    const DownloadTargetAnswer answer([&](const QString &path) {
        suggested = path;
        return folder.filePath(QStringLiteral("saved.png"));
    });
    ASSERT_TRUE(dialog.download());
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/city.png")));
    QFile saved(folder.filePath(QStringLiteral("saved.png")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The data is JPEG under a .png name, so equal bytes show that nothing was encoded again.
    EXPECT_EQ(saved.readAll(), bytes);
}

TEST(ImageZoomDialog, DataOfReadsOnlyBase64DataUrls)
{
    EXPECT_EQ(ImageZoomDialog::dataOf(QStringLiteral("data:image/png;base64,QUJD")), QByteArray("ABC"));
    // A comma with valid base64 after it is not enough.
    EXPECT_TRUE(ImageZoomDialog::dataOf(QStringLiteral("file:///etc/passwd,QUJD")).isEmpty());
    EXPECT_TRUE(ImageZoomDialog::dataOf(QString()).isEmpty());
}

} // namespace
} // namespace tessaly::test
