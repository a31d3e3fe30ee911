#pragma once

#include "app/atomicfile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QIODevice;

namespace tessaly {

class Database;

// The automatic backups: the backup document as gzip in a "backups" folder beside the database,
// one file per moment, thinned to the newest of each of the last 7 days with a backup and of each
// of the 4 weeks before them.
class AutoBackups final
{
public:
    static constexpr int dailyKept = 7;
    static constexpr int weeklyKept = 4;
    // Room that must stay free besides the backup itself.
    static constexpr qint64 spareBytes = 64 * 1024 * 1024;

    struct Entry
    {
        QString path;
        QDateTime createdAt; // UTC, from the name
        qint64 bytes = 0;
    };
    enum class Outcome { Written, SpaceShort, Failed };
    struct Result
    {
        Outcome outcome = Outcome::Failed;
        QString path;
        QString error;
        QStringList removed;
    };
    using DocumentWriter = std::function<bool(QIODevice &out, QString *error)>;

    static QString folderFor(const QString &databasePath);
    // "tessaly-auto-2027-01-04T09-30-00Z.json.gz", from the moment in UTC.
    static QString fileName(const QDateTime &moment);
    // The backups in the folder, newest first; other files (a write cut short among them) are not listed.
    static std::vector<Entry> list(const QString &folder);
    // The backups to delete so that only the kept ones stay.
    static QStringList toRemove(const std::vector<Entry> &backups);

    // Writes the database's backup now and thins the folder; skipped when the volume is short of
    // room for about the database's size. Safe to run on any thread with its own connection.
    static Result write(const Database &db, const QDateTime &now);
    // The same with the document given by writeDocument (uncompressed; it is compressed here) and
    // the room needed given, for tools and tests.
    static Result write(const QString &folder, const QDateTime &now, qint64 bytesNeeded,
                        const DocumentWriter &writeDocument);
};

} // namespace tessaly
