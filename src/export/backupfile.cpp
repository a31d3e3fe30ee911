/*
 * Opens a backup and gives its JSON through one device, unpacking gzip where needed.
 */
#include "export/backupfile.h"

namespace tessaly {

BackupFile::BackupFile(const QString &path)
    : m_file(path)
{}

bool BackupFile::open(QString *error)
{
    if (!m_file.open(QIODevice::ReadOnly)) {
        *error = m_file.errorString();
        return false;
    }
    if (GzipReader::looksLikeGzip(m_file))
        m_gzip = std::make_unique<GzipReader>(m_file);
    return true;
}

// Call after open() succeeded: until then m_gzip is unset.
QIODevice &BackupFile::document()
{
    return m_gzip ? static_cast<QIODevice &>(*m_gzip) : m_file;
}

} // namespace tessaly
