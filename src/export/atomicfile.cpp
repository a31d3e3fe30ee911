#include "export/atomicfile.h"

#include <QFileInfo>
#include <QSaveFile>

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

} // namespace

AtomicWriteResult writeFileAtomically(const QString &path,
                                      const std::function<bool(QIODevice &, QString *error)> &write)
{
    // QSaveFile writes to a temporary file and, on commit, flushes and fsyncs it before the rename.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    QString error;
    if (!write(file, &error)) {
        file.cancelWriting();
        return {false, error.isEmpty() ? file.errorString() : error};
    }
    if (!file.commit())
        return {false, file.errorString()};
    syncFolderOf(path);
    return {true, {}};
}

} // namespace tessaly
