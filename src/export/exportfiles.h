#pragma once

#include "export/atomicfile.h"

#include <QString>

namespace tessaly {

class Database;

// The exports written to files. Each file is written atomically: a failed export leaves no file
// behind and never a partial one.
AtomicWriteResult exportFullBackup(const Database &db, const QString &path);
AtomicWriteResult exportLibraryMarkdown(const Database &db, const QString &path);
// Fails without writing when the book does not exist.
AtomicWriteResult exportBookMarkdown(const Database &db, const QString &bookId, const QString &path);

// A full backup beside the database file, named with the moment, taken before a restore replaces
// the workspace. The file is kept.
struct SafetyBackup
{
    AtomicWriteResult written;
    QString path;
};
SafetyBackup writeSafetyBackup(const Database &db);

} // namespace tessaly
