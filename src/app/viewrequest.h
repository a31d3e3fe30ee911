#pragma once

#include <QString>

namespace tessaly {

// What the frame asks a view to show: its key and, optionally, what to open inside it (a section,
// "create" for a new record, or the id of a chapter, character, note or entry to select).
struct ViewRequest
{
    QString viewKey;
    QString argument;

    static inline const QString create = QStringLiteral("create");
    // The settings view runs the File menu's backup commands.
    static inline const QString exportBackup = QStringLiteral("backup.export");
    static inline const QString exportLibrary = QStringLiteral("backup.exportLibrary");
    static inline const QString restoreBackup = QStringLiteral("backup.restore");

    bool operator==(const ViewRequest &) const = default;
};

} // namespace tessaly
