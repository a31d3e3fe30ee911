/*
 * Serves cover thumbnails from a cache limited by bytes and fills it in the background. A miss
 * reads the data URL on the background connection, decodes it on the pool, and comes back to this
 * object's thread to store the image and emit ready.
 */
#include "library/coverthumbnails.h"

#include "library/coverfile.h"
#include "store/backgroundconnection.h"
#include "store/readquery.h"

#include <QFuture>

namespace tessaly {

namespace {

// Thumbnails cost their bytes; about 200 covers stay decoded at once.
constexpr qsizetype kCacheBytes = 48 * 1024 * 1024;

QString loadKey(const QString &assetId, const QString &version)
{
    return assetId + QLatin1Char(' ') + version;
}

} // namespace

CoverThumbnails::CoverThumbnails(QString databasePath, QObject *parent)
    : QObject(parent)
    , m_connection(
          std::make_unique<BackgroundConnection>(std::move(databasePath), BackgroundConnection::Access::Read))
    , m_cache(kCacheBytes)
{
    m_pool.setMaxThreadCount(2);
}

CoverThumbnails::~CoverThumbnails()
{
    // Reads first: a finished read hands its decoding to the pool.
    m_connection.reset();
    m_pool.waitForDone();
}

QImage CoverThumbnails::thumbnail(const QString &assetId, const QString &version)
{
    // An entry of another version counts as a miss. A null image from a failed decode is a hit, so
    // the same version isn't read again while it stays cached.
    if (const Entry *entry = m_cache.object(assetId); entry && entry->version == version)
        return entry->image;
    const QString key = loadKey(assetId, version);
    // Repeated requests during a load, such as repaints, start no second read.
    if (m_loading.contains(key))
        return {};
    m_loading.insert(key);
    m_connection->run<std::string>([assetId](Database &db) { return pictureData(db, assetId); })
        .then(&m_pool, [](const std::string &data) { return thumbnailOfDataUrl(data, thumbnailCover()); })
        .then(this, [this, assetId, version, key](const QImage &image) {
            m_loading.remove(key);
            insert(assetId, version, image);
        });
    return {};
}

void CoverThumbnails::insert(const QString &assetId, const QString &version, const QImage &image)
{
    // A null image has zero bytes; the minimum cost of 1 makes it count towards the limit too. The
    // cache takes ownership of the entry.
    m_cache.insert(assetId, new Entry{version, image}, std::max<qsizetype>(1, image.sizeInBytes()));
    Q_EMIT ready(assetId);
}

std::string CoverThumbnails::pictureData(const Database &db, const QString &assetId)
{
    ReadQuery query(db, "SELECT json_extract(doc, '$.data') FROM assets WHERE key = ?", {assetId});
    return query.next() ? std::string(query.textView(0)) : std::string();
}

} // namespace tessaly
