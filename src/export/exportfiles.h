#pragma once

#include "app/atomicfile.h"

#include <QString>
#include <QStringList>

namespace tessaly {

class Database;

// A written export and the records it had to leave out because their stored document is damaged
// ("table/key"): the file was written, but it is not the whole workspace.
struct ExportResult
{
    bool ok = false;
    QString error;
    QStringList skipped;
    bool diskFull = false;

    bool complete() const { return ok && skipped.isEmpty(); }
};

// The exports written to files. Each file is written atomically: a failed export leaves no file
// behind and never a partial one.
ExportResult exportFullBackup(const Database &db, const QString &path);
ExportResult exportLibraryMarkdown(const Database &db, const QString &path);
// Fails without writing when the book does not exist.
ExportResult exportBookMarkdown(const Database &db, const QString &bookId, const QString &path);

// A full backup beside the database file, named with the moment, taken before a restore replaces
// the workspace. The file is kept.
struct SafetyBackup
{
    ExportResult written;
    QString path;
};
SafetyBackup writeSafetyBackup(const Database &db);

} // namespace tessaly
