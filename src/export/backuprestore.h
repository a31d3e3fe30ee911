#pragma once

#include <QString>

class QIODevice;

namespace tessaly {

class Database;

enum class RestoreError {
    None,
    InvalidPayload, // not a backup document: "invalid_backup_payload"
    NotJson,        // the text is not JSON
    BadRecord,      // a record that is not an object, has no usable key or shares its key
    BadTables,      // a table missing, repeated or not a list
    ReadFailed,     // the file cannot be read
    StorageFull,
    ReadOnly, // the workspace is open read-only
    Failed,   // any other database failure
};

struct RestoreResult
{
    RestoreError error = RestoreError::None;
    // English, for logs and the command line; for InvalidPayload exactly "invalid_backup_payload".
    QString detail;
    qint64 records = 0;

    bool ok() const { return error == RestoreError::None; }
};

// Replaces every backup table with the records of a backup document, read as a stream, in one
// transaction: when the document is invalid or anything fails, the workspace is left exactly as
// it was. A valid document has version 1, a non-empty exportedAt and a tables object holding every
// backup table as a list, each key once; only the tables a backup made before they existed cannot
// hold may be missing, and those end up empty. chapterFeedback is never touched.
// Memory use is about the size of the largest single record, not of the document.
RestoreResult restoreBackupDocument(Database &db, QIODevice &document);
RestoreResult restoreBackupFile(Database &db, const QString &path);

} // namespace tessaly
