#pragma once

#include "export/backuprestore.h"
#include "export/exportfiles.h"

class QIODevice;

namespace tessaly {

class Database;

// A restore taken after a safety backup of the workspace it replaces. A restore that failed before
// the safety backup was tried holds only its own failure.
struct SafeRestore
{
    SafetyBackup safety;
    RestoreResult restored;

    bool ok() const { return safety.written.ok && restored.ok(); }
};

// Where a restored document came from, for the texts that name it.
enum class RestoreSource { File, Cloud };

// Every restore, from the window, the cloud or the command line, first saves the current workspace
// beside the database; when that cannot be written nothing is restored.
SafeRestore restoreAfterSafetyBackup(Database &db, QIODevice &document);
// The same for a file; a file that cannot be opened is refused before anything is written.
SafeRestore restoreFileAfterSafetyBackup(Database &db, const QString &path);

// What the author is told of a failed restore, in the interface language.
QString restoreFailureText(const SafeRestore &result, RestoreSource source);

} // namespace tessaly
