#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

namespace tessaly {

class Database;

// The tables a backup holds, in document order (every table but chapterFeedback).
const QStringList &backupTables();

// "tessaly-backup-<day key>.json"
QString backupFileName(const QString &dayKey);

// Streams the backup document: exportedAt (now), version 1 and every record of every backup table
// exactly as stored, in key order, as JSON indented by two spaces. All tables are read from one
// snapshot. Memory use does not grow with the workspace. False (with an error text) when the
// database cannot be read or out cannot be written. Records whose stored document is damaged
// cannot be written and are named in skipped ("table/key"). No API key is ever written.
bool writeBackupDocument(const Database &db, QIODevice &out, QString *error, QStringList *skipped = nullptr);

// The same document in memory; empty when the database cannot be read.
QByteArray buildBackupDocument(const Database &db);

} // namespace tessaly
