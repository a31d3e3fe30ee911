#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "store/record.h"

namespace tessaly {

// A picture made ready for the assets table: decoded, scaled down to a maximum width and
// re-encoded as a JPEG data URL. Covers keep their file as read; every other picture goes
// through here.
struct DownscaledImage
{
    static constexpr int defaultMaxWidth = 800;
    static constexpr double defaultQuality = 0.7;
    // Files above this size raise the warning flag.
    static constexpr qint64 warningBytes = 2 * 1024 * 1024;

    enum class Error { None, Unreadable, NotImage };

    Error error = Error::None;
    QString name;           // the file name without folders
    QString dataUrl;        // "data:image/jpeg;base64,…"
    bool oversized = false; // the file was larger than warningBytes
    qint64 size = 0;        // the stored size, estimated from the data URL's length

    bool ok() const { return error == Error::None; }
    // "Failed to load image" in the interface language; empty when ok.
    QString errorText() const;

    // quality in 0…1. Run large files off the interface thread: both are safe on any thread.
    static DownscaledImage fromBytes(const QByteArray &bytes, int maxWidth = defaultMaxWidth,
                                     double quality = defaultQuality);
    static DownscaledImage read(const QString &path, int maxWidth = defaultMaxWidth,
                                double quality = defaultQuality);
    // The picture as a record of the assets table, owned by the record named, created now.
    Record assetRecord(const QString &assetId, const QString &ownerType, const QString &ownerId) const;

    // The picture inside a base64 data URL; null when there is none.
    static QImage decodeDataUrl(const QString &dataUrl);
};

} // namespace tessaly
