/*
 * Writes one gzip backup of the database per call, then deletes those that have aged out. File
 * names alone tell what counts as a backup and how old it is; no index is kept. A write makes the
 * folder, checks the free space, writes atomically and, only if that succeeded, runs list() and
 * toRemove() to thin the folder.
 */
#include "export/autobackups.h"

#include "export/backupdocument.h"
#include "export/gzipwriter.h"
#include "store/clock.h"
#include "store/database.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>

namespace tessaly {

namespace {

// Zero-padded from year to second, so sorting by name sorts by time; hyphens replace colons, which
// Windows file names cannot hold.
const QString kMomentFormat = QStringLiteral("yyyy-MM-ddTHH-mm-ss");

const QRegularExpression &namePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^tessaly-auto-(\\d{4}-\\d{2}-\\d{2}T\\d{2}-\\d{2}-\\d{2})Z\\.json\\.gz$"));
    return pattern;
}

// Numbers ISO weeks, whose year can differ from the calendar's: 2027-01-01 falls in week 53 of
// 2026 and gives 202653.
qint64 weekOf(const QDate &day)
{
    int year = 0;
    const int week = day.weekNumber(&year);
    return qint64(year) * 100 + week;
}

} // namespace

QString AutoBackups::folderFor(const QString &databasePath)
{
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("backups"));
}

QString AutoBackups::fileName(const QDateTime &moment)
{
    return QStringLiteral("tessaly-auto-%1Z.json.gz").arg(moment.toUTC().toString(kMomentFormat));
}

std::vector<AutoBackups::Entry> AutoBackups::list(const QString &folder)
{
    std::vector<Entry> entries;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::Reversed);
    for (const QFileInfo &file : files) {
        const QRegularExpressionMatch match = namePattern().match(file.fileName());
        if (!match.hasMatch())
            continue;
        QDateTime moment = QDateTime::fromString(match.captured(1), kMomentFormat);
        moment.setTimeSpec(Qt::UTC);
        // The pattern checks digits only: a name with month 13 matches but gives no valid moment,
        // so it is neither listed nor removed.
        if (moment.isValid())
            entries.push_back({file.absoluteFilePath(), moment, file.size()});
    }
    return entries;
}

// Relies on list()'s order. With a backup every day up to Wednesday 2027-01-20, the 20th back to
// the 14th are kept as days and mark weeks 3 and 2. The 13th to the 11th lie in week 2 and go;
// Sunday the 10th is kept for week 1.
QStringList AutoBackups::toRemove(const std::vector<Entry> &backups)
{
    QSet<QDate> days;
    QSet<qint64> weeks;        // kept for their week
    QSet<qint64> dailyWeeks;   // holding a backup kept for its day
    QStringList removed;
    // Newest first: the first backup of a day or week is the one kept for it.
    for (const Entry &entry : backups) {
        const QDate day = Clock::toLocal(entry.createdAt).date();
        const qint64 week = weekOf(day);
        if (!days.contains(day) && days.size() < dailyKept) {
            days.insert(day);
            dailyWeeks.insert(week);
            continue;
        }
        if (!days.contains(day) && !dailyWeeks.contains(week) && !weeks.contains(week) &&
            weeks.size() < weeklyKept) {
            weeks.insert(week);
            continue;
        }
        removed.append(entry.path);
    }
    return removed;
}

AutoBackups::Result AutoBackups::write(const Database &db, const QDateTime &now)
{
    const qint64 bytes = QFileInfo(db.path()).size();
    return write(folderFor(db.path()), now, bytes, [&db](QIODevice &out, QString *error) {
        return writeBackupDocument(db, out, error);
    });
}

AutoBackups::Result AutoBackups::write(const QString &folder, const QDateTime &now, qint64 bytesNeeded,
                                       const DocumentWriter &writeDocument)
{
    Result result;
    if (!QDir().mkpath(folder)) {
        result.error = QStringLiteral("cannot create %1").arg(folder);
        return result;
    }
    const QStorageInfo volume(folder);
    // A volume that cannot be queried does not stop the backup. A 100 MiB database needs 164 MiB
    // free.
    if (volume.isValid() && volume.bytesAvailable() < bytesNeeded + spareBytes) {
        result.outcome = Outcome::SpaceShort;
        return result;
    }
    result.path = QDir(folder).filePath(fileName(now));
    const AtomicWriteResult written =
        writeFileAtomically(result.path, [&writeDocument](QIODevice &file, QString *error) {
            GzipWriter gzip(file);
            if (!writeDocument(gzip, error))
                return false;
            // The gzip stream must end before the file is committed; returning false makes
            // writeFileAtomically() cancel the write.
            if (!gzip.finish()) {
                *error = file.errorString();
                return false;
            }
            return true;
        });
    if (!written.ok) {
        result.outcome = written.diskFull ? Outcome::SpaceShort : Outcome::Failed;
        result.error = written.error;
        return result;
    }
    result.outcome = Outcome::Written;
    // Runs after the commit, so the new backup is counted and a failed write costs no old one.
    result.removed = toRemove(list(folder));
    for (const QString &path : std::as_const(result.removed))
        QFile::remove(path);
    return result;
}

} // namespace tessaly
