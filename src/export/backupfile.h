#pragma once

#include "export/gzipreader.h"

#include <QFile>
#include <QString>

#include <memory>

namespace tessaly {

// A backup file opened for reading its document: plain JSON, or gzip as the automatic backups
// are written, told apart by the file's first bytes rather than its name.
class BackupFile final
{
    Q_DISABLE_COPY_MOVE(BackupFile)

public:
    explicit BackupFile(const QString &path);

    // False with the reason when the file cannot be read.
    bool open(QString *error);
    QIODevice &document();

private:
    QFile m_file;
    std::unique_ptr<GzipReader> m_gzip;
};

} // namespace tessaly
