/*
 * Turns an image file or its bytes into a JPEG data URL of limited width, ready to be stored as an
 * asset record. read loads the file and hands the bytes to fromBytes, which decodes, shrinks,
 * flattens and encodes them; failures travel in the result's error field. decodeDataUrl goes the
 * other way, from a URL back to an image.
 */
#include "app/downscaledimage.h"

#include "app/i18n.h"
#include "store/clock.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

// JPEG has no transparency: transparent parts turn white, as on paper, not black.
QImage flattened(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    return opaque;
}

} // namespace

QString DownscaledImage::errorText() const
{
    return ok() ? QString() : translate(QStringLiteral("image.loadFailed"));
}

DownscaledImage DownscaledImage::fromBytes(const QByteArray &bytes, int maxWidth, double quality)
{
    DownscaledImage result;
    result.oversized = bytes.size() > warningBytes;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // Applies the photo's orientation tag on reading, so the width measured below is that of the
    // upright image.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0) {
        result.error = Error::NotImage;
        return result;
    }
    // Capped at 1, so small images are not enlarged: 4000 x 3000 with maxWidth 1000 gives 0.25 and
    // 1000 x 750.
    const double scale = std::min(1.0, double(maxWidth) / image.width());
    if (scale < 1.0) {
        const int width = std::max(1, int(std::lround(image.width() * scale)));
        // A very flat image could round to height 0, for which scaled() returns a null image.
        const int height = std::max(1, int(std::lround(image.height() * scale)));
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    flattened(image).save(&out, "JPEG", int(std::lround(std::clamp(quality, 0.0, 1.0) * 100)));
    result.dataUrl = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
    // Four base64 characters carry three bytes. The 23-character prefix counts too: a 3000-byte
    // JPEG gives 4023 characters and a size of 3017.
    result.size = qint64(std::llround(result.dataUrl.size() * 3.0 / 4.0));
    return result;
}

DownscaledImage DownscaledImage::read(const QString &path, int maxWidth, double quality)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DownscaledImage unreadable;
        unreadable.error = Error::Unreadable;
        unreadable.name = QFileInfo(path).fileName();
        return unreadable;
    }
    DownscaledImage result = fromBytes(file.readAll(), maxWidth, quality);
    // fromBytes knows no file name, so it is added here, for undecodable files as well.
    result.name = QFileInfo(path).fileName();
    return result;
}

Record DownscaledImage::assetRecord(const QString &assetId, const QString &ownerType,
                                    const QString &ownerId) const
{
    // mimeType is fixed because fromBytes encodes JPEG whatever the source, while name keeps the
    // source file's ending.
    return {{"id", toUtf8(assetId)},
            {"ownerType", toUtf8(ownerType)},
            {"ownerId", toUtf8(ownerId)},
            {"kind", "image"},
            {"name", toUtf8(name)},
            {"mimeType", "image/jpeg"},
            {"data", toUtf8(dataUrl)},
            {"size", size},
            {"createdAt", toUtf8(Clock::nowIso())}};
}

QImage DownscaledImage::decodeDataUrl(const QString &dataUrl)
{
    const qsizetype comma = dataUrl.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {};
    return QImage::fromData(QByteArray::fromBase64(QStringView(dataUrl).mid(comma + 1).toLatin1()));
}

} // namespace tessaly
