/*
 * Feeds generated pictures through the downscaler as encoded bytes and decodes the resulting data
 * URL to check what would be stored. The cases cover the width limit, pictures already small
 * enough, input that is no picture and the warning for large files.
 */
#include "app/downscaledimage.h"

#include "app/i18n.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

namespace tessaly {
namespace {

// The buffer writes straight into the byte array, so the array is complete as soon as save()
// returns.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(DownscaledImage, APhotoIsScaledToTheMaximumWidthAsJpeg)
{
    QImage photo(3000, 2000, QImage::Format_RGB32);
    photo.fill(QColor(0x33, 0x66, 0x99));
    const DownscaledImage result = DownscaledImage::fromBytes(encoded(photo, "PNG"));
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.oversized);
    ASSERT_TRUE(result.dataUrl.startsWith(QStringLiteral("data:image/jpeg;base64,")));
    const QImage stored = DownscaledImage::decodeDataUrl(result.dataUrl);
    // The height follows the width: 2000 × 800 / 3000 is 533.3, stored as 533.
    EXPECT_EQ(stored.size(), QSize(800, 533));
    // The size is worked out from the length of the whole URL, four characters standing for three
    // bytes. The 23 characters of the prefix count too, so it comes out slightly above the JPEG's
    // real length.
    EXPECT_EQ(result.size, std::llround(result.dataUrl.size() * 3.0 / 4.0));
}

TEST(DownscaledImage, SmallPicturesKeepTheirSizeAndTheBannerWidthApplies)
{
    QImage small(300, 200, QImage::Format_ARGB32);
    small.fill(Qt::transparent);
    const QImage kept =
        DownscaledImage::decodeDataUrl(DownscaledImage::fromBytes(encoded(small, "PNG")).dataUrl);
    EXPECT_EQ(kept.size(), QSize(300, 200));
    EXPECT_EQ(kept.pixelColor(10, 10), QColor(Qt::white)); // transparency becomes paper, not black

    QImage wide(2000, 1000, QImage::Format_RGB32);
    wide.fill(Qt::gray);
    const DownscaledImage banner = DownscaledImage::fromBytes(encoded(wide, "PNG"), 1600, 0.82);
    EXPECT_EQ(DownscaledImage::decodeDataUrl(banner.dataUrl).size(), QSize(1600, 800));
}

TEST(DownscaledImage, AFileThatIsNoPictureFails)
{
    // The error text is translated, so the language has to be set before it is compared.
    I18n::instance().setLanguage(QStringLiteral("en"));
    const DownscaledImage result = DownscaledImage::fromBytes(QByteArray("%PDF-1.4 not a picture"));
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.dataUrl.isEmpty());
    EXPECT_EQ(result.errorText(), QStringLiteral("Failed to load image"));
    EXPECT_EQ(DownscaledImage::read(QStringLiteral("/nonexistent/picture.png")).error,
              DownscaledImage::Error::Unreadable);
}

TEST(DownscaledImage, FilesAboveTwoMebibytesRaiseTheWarning)
{
    // Noise does not compress, so the PNG is larger than 2 MiB.
    QImage noise(1200, 1200, QImage::Format_RGB32);
    // A fixed seed gives the same noise, and so the same file size, on each run.
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    const QByteArray big = encoded(noise, "PNG");
    // Makes sure the input really crosses the limit; otherwise the check below would prove
    // nothing.
    ASSERT_GT(big.size(), DownscaledImage::warningBytes);
    const DownscaledImage result = DownscaledImage::fromBytes(big);
    EXPECT_TRUE(result.ok());
    // Being oversized is a warning about the input and not an error: the result is still usable.
    EXPECT_TRUE(result.oversized);
}

} // namespace
} // namespace tessaly
