/*
 * Serves cover thumbnails from a memory cache and loads absent ones on a small thread pool. A miss
 * returns a null image at once; the load then reads the picture through its own database
 * connection, and its result comes back to this object's thread, where it is cached and announced
 * by ready. The cache and the set of running loads are touched only on that thread, so they need
 * no lock.
 */
#include "library/coverthumbnails.h"

#include "library/coverfile.h"
#include "store/record.h"
#include "store/statement.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <sqlite3.h>

namespace tessaly {

namespace {

// Thumbnails cost their bytes; about 200 covers stay decoded at once.
constexpr qsizetype kCacheBytes = 48 * 1024 * 1024;

// The version is part of the key, so a replaced picture can start loading while the load of the
// old one is still running.
QString loadKey(const QString &assetId, const QString &version)
{
    return assetId + QLatin1Char(' ') + version;
}

} // namespace

CoverThumbnails::CoverThumbnails(QString databasePath, QObject *parent)
    : QObject(parent)
    , m_databasePath(std::move(databasePath))
    , m_cache(kCacheBytes)
{
    m_pool.setMaxThreadCount(2);
}

CoverThumbnails::~CoverThumbnails()
{
    // Loads still running are finished before the members go away.
    m_pool.waitForDone();
}

QImage CoverThumbnails::thumbnail(const QString &assetId, const QString &version)
{
    // An entry of another version counts as a miss and is overwritten when the new load ends.
    if (const Entry *entry = m_cache.object(assetId); entry && entry->version == version)
        return entry->image;
    const QString key = loadKey(assetId, version);
    if (m_loading.contains(key))
        return {};
    m_loading.insert(key);
    QtConcurrent::run(&m_pool, &CoverThumbnails::load, m_databasePath, assetId)
        .then(this, [this, assetId, version, key](const QImage &image) {
            // The key goes first, because insert emits ready and a slot may call thumbnail again
            // straight away.
            m_loading.remove(key);
            insert(assetId, version, image);
        });
    return {};
}

void CoverThumbnails::insert(const QString &assetId, const QString &version, const QImage &image)
{
    // A null image has zero bytes but is stored at cost 1. Keeping it stops an undecodable picture
    // from being loaded again at every request.
    m_cache.insert(assetId, new Entry{version, image}, std::max<qsizetype>(1, image.sizeInBytes()));
    Q_EMIT ready(assetId);
}

QImage CoverThumbnails::load(const QString &databasePath, const QString &assetId)
{
    sqlite3 *db = nullptr;
    QImage image;
    // SQLITE_OPEN_NOMUTEX is allowed because this connection is opened, used and closed within one
    // call on one thread.
    if (sqlite3_open_v2(toUtf8(databasePath).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        Statement statement(db, "SELECT json_extract(doc, '$.data') FROM assets WHERE key = ?");
        statement.bindText(1, assetId);
        if (statement.step())
            image = thumbnailOfDataUrl(statement.textView(0), thumbnailCover());
    }
    // SQLite can hand out a handle even when opening fails, so it is closed on both paths; closing
    // null does nothing. The statement's scope has to end first, as a connection with open
    // statements refuses to close.
    sqlite3_close(db);
    return image;
}

} // namespace tessaly
