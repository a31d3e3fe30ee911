/*
 * Builds the database path and creates its folder first, because SQLite can create a missing file
 * but not a missing folder.
 */
#include "store/workspacepaths.h"

#include <QDir>
#include <QStandardPaths>

namespace tessaly {

QString WorkspacePaths::databasePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("TessalyDb.sqlite"));
}

} // namespace tessaly
