#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

class QIODevice;
class QuaZip;

namespace tessaly {

// A zip archive written into a device part after part, as e-book and document files are made.
class ZipPackage final
{
public:
    // Parts carry the given moment as their time.
    ZipPackage(QIODevice &device, const QDateTime &moment);
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    bool isOpen() const;
    // stored: kept uncompressed, as an e-book's mimetype must be.
    bool add(const QString &name, const QByteArray &bytes, bool stored = false);
    // Writes the archive's directory; false when the device refused it.
    bool finish();
    QString error() const { return m_error; }

private:
    std::unique_ptr<QuaZip> m_zip;
    QDateTime m_moment;
    QString m_error;
};

} // namespace tessaly
