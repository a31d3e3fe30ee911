#include "app/workspacelock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace tessaly {

namespace {

// The folder's real path, so links to it name the same workspace; the file itself may not exist yet.
QString absolute(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

} // namespace

WorkspaceLock::WorkspaceLock(const QString &databasePath)
    : m_file(absolute(databasePath) + QStringLiteral(".lock"))
{
    // Only a lock whose process is gone is stale, however long the window stays open.
    m_file.setStaleLockTime(0);
}

WorkspaceLock::~WorkspaceLock() = default;

bool WorkspaceLock::tryLock()
{
    return m_file.tryLock(0);
}

bool WorkspaceLock::cannotBeCreated() const
{
    // Not only EACCES and EROFS: an immutable folder answers EPERM, which the lock reports as unknown.
    return m_file.error() != QLockFile::NoError && m_file.error() != QLockFile::LockFailedError &&
           !QFileInfo(QFileInfo(m_file.fileName()).absolutePath()).isWritable();
}

QString WorkspaceLock::serverName(const QString &databasePath)
{
    const QByteArray hash =
        QCryptographicHash::hash(absolute(databasePath).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("tessaly-") + QString::fromLatin1(hash.left(32));
}

} // namespace tessaly
