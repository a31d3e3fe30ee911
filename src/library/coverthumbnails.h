#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

namespace tessaly {

// Scaled cover pictures by asset id, decoded off the interface thread from their own read-only
// connection to the workspace file, so a shelf of large covers never blocks the window.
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

    // Reads one picture from the file at databasePath. Thread-safe.
    static QImage load(const QString &databasePath, const QString &assetId);

Q_SIGNALS:
    void ready(const QString &assetId);

private:
    struct Entry
    {
        QString version;
        QImage image;
    };

    QString m_databasePath;
    QCache<QString, Entry> m_cache;
    QSet<QString> m_loading; // "id version" of running loads
    QThreadPool m_pool;
};

} // namespace tessaly
