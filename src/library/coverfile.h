#pragma once

#include "store/record.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <string_view>

namespace tessaly {

// A picture chosen as a book cover, read whole and kept as read (no downscaling).
struct CoverFile
{
    enum class Error { None, Unreadable, NotImage };

    Error error = Error::None;
    QString name;     // the file name without folders
    QString mimeType; // the type its name reports, "image/*" when it reports no image type
    QString dataUrl;  // the whole file as a base64 data URL
    QImage preview;   // a thumbnail covering thumbnailCover(), for the dialog and the shelf

    bool ok() const { return error == Error::None; }

    // Reads and checks a file. Runs on any thread; a large file takes a while.
    static CoverFile read(const QString &path);
};

// The size every cover thumbnail covers, so one thumbnail serves the shelf and the grid cards.
QSize thumbnailCover();
// Decodes encoded picture bytes scaled down to cover `cover`; a null image when they are no picture.
QImage decodeThumbnail(const QByteArray &encoded, QSize cover);
// The picture inside a base64 data URL, decoded as a thumbnail.
QImage thumbnailOfDataUrl(std::string_view dataUrl, QSize cover);

// The asset record of a book's cover under the given id, created now.
Record coverAssetRecord(const QString &assetId, const QString &bookId, const CoverFile &file);

} // namespace tessaly
