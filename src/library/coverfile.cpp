/*
 * Reads a picture file chosen as a cover, makes its thumbnail and builds the asset record that
 * stores it. CoverFile::read keeps the original bytes as a data URL, which coverAssetRecord puts
 * into the record; thumbnailOfDataUrl later goes the other way, from the stored URL to a picture.
 * Both directions decode through decodeThumbnail.
 */
#include "library/coverfile.h"

#include "store/clock.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>

#include <algorithm>

namespace tessaly {

QSize thumbnailCover()
{
    return {260, 220};
}

QImage decodeThumbnail(const QByteArray &encoded, QSize cover)
{
    QBuffer buffer;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The size comes from the reader before decoding, because the scaled size must be set before
    // read(). If the format cannot tell its size, the picture is decoded at full size.
    const QSize full = reader.size();
    if (full.isValid() && !full.isEmpty()) {
        // Scale so the picture still covers the card in both directions, never up.
        const double scale = std::min(
            1.0, std::max(double(cover.width()) / full.width(), double(cover.height()) / full.height()));
        // For a 260 × 220 cover, a 1000 × 2000 picture has the ratios 0.26 and 0.11; the larger
        // one wins and gives 260 × 520. A 100 × 100 picture stays as it is, since the scale is
        // capped at 1.
        reader.setScaledSize(
            QSize(std::max(1, int(full.width() * scale)), std::max(1, int(full.height() * scale))));
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Three bytes a pixel keeps a shelf of hundreds of covers small in memory.
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                   : image.convertToFormat(QImage::Format_RGB888);
}

QImage thumbnailOfDataUrl(std::string_view dataUrl, QSize cover)
{
    // Everything before the first comma is the header; base64 text contains no comma. Without one
    // there is nothing to decode.
    const auto comma = dataUrl.find(',');
    if (comma == std::string_view::npos)
        return {};
    const std::string_view body = dataUrl.substr(comma + 1);
    return decodeThumbnail(QByteArray::fromBase64(QByteArray(body.data(), qsizetype(body.size()))), cover);
}

CoverFile CoverFile::read(const QString &path)
{
    CoverFile cover;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        cover.error = Error::Unreadable;
        return cover;
    }
    const QByteArray bytes = file.readAll();
    // Decoding doubles as the check that the file is a picture, so it comes before the costlier
    // base64 step.
    cover.preview = decodeThumbnail(bytes, thumbnailCover());
    if (cover.preview.isNull()) {
        cover.error = Error::NotImage;
        return cover;
    }
    const QMimeDatabase mimes;
    cover.name = QFileInfo(path).fileName();
    const QMimeType named = mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    // This type goes by the file name, while the one in the data URL goes by the content. A PNG
    // saved as "a.jpg" gets image/jpeg here and image/png there.
    cover.mimeType =
        named.name().startsWith(QLatin1String("image/")) ? named.name() : QStringLiteral("image/*");
    const QString contentType = mimes.mimeTypeForData(bytes).name();
    cover.dataUrl = QStringLiteral("data:") + contentType + QStringLiteral(";base64,") +
                    QString::fromLatin1(bytes.toBase64());
    return cover;
}

Record coverAssetRecord(const QString &assetId, const QString &bookId, const CoverFile &file)
{
    Record asset = Record::object();
    asset["id"] = toUtf8(assetId);
    asset["ownerType"] = "book";
    asset["ownerId"] = toUtf8(bookId);
    asset["kind"] = "cover";
    asset["name"] = toUtf8(file.name);
    asset["mimeType"] = toUtf8(file.mimeType);
    asset["data"] = toUtf8(file.dataUrl);
    // The shelf uses this time as the cover's version, so storing a new picture under the same id
    // must renew it.
    asset["createdAt"] = toUtf8(Clock::nowIso());
    return asset;
}

} // namespace tessaly
