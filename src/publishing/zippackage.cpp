#include "publishing/zippackage.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace tessaly {

ZipPackage::ZipPackage(QIODevice &device, const QDateTime &moment)
    : m_zip(std::make_unique<QuaZip>(&device))
    , m_moment(moment)
{
    // No data descriptors: the first part's header then holds its sizes, as e-book readers expect.
    m_zip->setDataDescriptorWritingEnabled(false);
    m_zip->setUtf8Enabled(true);
    // The device belongs to the caller, who commits it (a save file must not be closed).
    m_zip->setAutoClose(false);
    if (!m_zip->open(QuaZip::mdCreate))
        m_error = QStringLiteral("the archive could not be started (zip error %1)").arg(m_zip->getZipError());
}

ZipPackage::~ZipPackage() = default;

bool ZipPackage::isOpen() const
{
    return m_zip->isOpen();
}

bool ZipPackage::add(const QString &name, const QByteArray &bytes, bool stored)
{
    QuaZipFile part(m_zip.get());
    QuaZipNewInfo info(name);
    info.dateTime = m_moment.toLocalTime();
    const bool opened = stored ? part.open(QIODevice::WriteOnly, info, nullptr, 0, 0, 0)
                               : part.open(QIODevice::WriteOnly, info);
    if (!opened || part.write(bytes) != bytes.size()) {
        m_error = QStringLiteral("%1 could not be written into the archive").arg(name);
        return false;
    }
    part.close();
    if (part.getZipError() != 0) {
        m_error = QStringLiteral("%1 could not be written into the archive").arg(name);
        return false;
    }
    return true;
}

bool ZipPackage::finish()
{
    m_zip->close();
    if (m_zip->getZipError() != 0) {
        m_error =
            QStringLiteral("the archive could not be finished (zip error %1)").arg(m_zip->getZipError());
        return false;
    }
    return true;
}

} // namespace tessaly
