#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <string>

namespace tessaly {

class BackgroundConnection;
class Database;

// Scaled cover pictures by asset id, read off the interface thread on a read-only background
// connection to the workspace file and decoded on a pool, so a shelf of large covers never
// blocks the window.
// Entries carry the asset's version (its createdAt): a replaced picture is loaded again.
class CoverThumbnails final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CoverThumbnails)

public:
    explicit CoverThumbnails(QString databasePath, QObject *parent = nullptr);
    ~CoverThumbnails() override;

    // The thumbnail when it is ready; otherwise a null image, loading starts and ready follows.
    // A picture that cannot be decoded stays a null image.
    QImage thumbnail(const QString &assetId, const QString &version);
    void insert(const QString &assetId, const QString &version, const QImage &image);

    // The stored data URL of one picture; empty when there is none.
    static std::string pictureData(const Database &db, const QString &assetId);

Q_SIGNALS:
    void ready(const QString &assetId);

private:
    struct Entry
    {
        QString version;
        QImage image;
    };

    std::unique_ptr<BackgroundConnection> m_connection;
    QCache<QString, Entry> m_cache;
    QSet<QString> m_loading; // "id version" of running loads
    QThreadPool m_pool;
};

} // namespace tessaly
