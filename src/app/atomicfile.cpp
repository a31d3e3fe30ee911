#include "app/atomicfile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tessaly {

namespace {

// The rename itself lives in the folder; syncing the folder makes it survive a power cut.
void syncFolderOf(const QString &path)
{
#ifdef Q_OS_UNIX
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
#else
    Q_UNUSED(path);
#endif
}

// Below this much room left, a failed write is taken for a full disk whatever the system said.
constexpr qint64 kNearlyFullBytes = 1024 * 1024;

AtomicWriteResult failure(const QString &path, const QString &error)
{
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    const bool full = (storage.isValid() && storage.bytesAvailable() < kNearlyFullBytes) ||
                      error.contains(QLatin1String("No space left"), Qt::CaseInsensitive) ||
                      error.contains(QLatin1String("quota"), Qt::CaseInsensitive);
    return {false, error.isEmpty() ? QStringLiteral("the file could not be written") : error, full};
}

} // namespace

AtomicWriteResult writeFileAtomically(const QString &path,
                                      const std::function<bool(QIODevice &, QString *error)> &write)
{
    // QSaveFile writes to a temporary file and, on commit, flushes and fsyncs it before the rename.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, file.errorString());
    QString error;
    if (!write(file, &error)) {
        // Read before cancelling: afterwards the file only says that writing was cancelled.
        if (error.isEmpty() && file.error() != QFileDevice::NoError)
            error = file.errorString();
        file.cancelWriting();
        return failure(path, error);
    }
    if (!file.commit())
        return failure(path, file.error() != QFileDevice::NoError ? file.errorString() : QString());
    syncFolderOf(path);
    return {true, {}};
}

} // namespace tessaly
