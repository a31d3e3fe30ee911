/*
 * Writes backups and Markdown exports to files and reports each outcome together with the records
 * left out. Markdown is built in memory and then written as a whole, whereas a backup is written
 * straight to the output device; both go through the atomic file writer. The safety backup is an
 * ordinary full backup with a generated name.
 */
#include "export/exportfiles.h"

#include "export/backupdocument.h"
#include "export/bookbundle.h"
#include "export/markdownexport.h"
#include "store/clock.h"
#include "store/database.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

namespace tessaly {

namespace {

ExportResult writeText(const QString &path, const QString &text, const QStringList &skipped)
{
    const QByteArray bytes = text.toUtf8();
    // A write that takes fewer bytes than given counts as a failure, so a shortened file is not
    // reported as written.
    const AtomicWriteResult written = writeFileAtomically(
        path, [&](QIODevice &out, QString *) { return out.write(bytes) == bytes.size(); });
    return {written.ok, written.error, skipped, written.diskFull};
}

} // namespace

ExportResult exportFullBackup(const Database &db, const QString &path)
{
    QStringList skipped;
    const AtomicWriteResult written = writeFileAtomically(
        path, [&](QIODevice &out, QString *error) { return writeBackupDocument(db, out, error, &skipped); });
    return {written.ok, written.error, skipped, written.diskFull};
}

ExportResult exportLibraryMarkdown(const Database &db, const QString &path)
{
    QStringList skipped;
    // The text is built in its own statement because this call also fills skipped, which must be
    // complete before it is passed on.
    const QString text = libraryMarkdown(db, &skipped);
    return writeText(path, text, skipped);
}

ExportResult exportBookMarkdown(const Database &db, const QString &bookId, const QString &path)
{
    const std::optional<BookBundle> bundle = buildBookBundle(db, bookId);
    if (!bundle)
        return {false, QStringLiteral("no book with the id %1").arg(bookId), {}};
    return writeText(path, bookMarkdown(*bundle), bundle->skipped);
}

SafetyBackup writeSafetyBackup(const Database &db)
{
    QString moment = Clock::nowIso();
    // Colons are not allowed in Windows file names, so a time such as 12:30:05 is written as
    // 12-30-05.
    moment.replace(QLatin1Char(':'), QLatin1Char('-'));
    const QString name = QStringLiteral("tessaly-backup-before-restore-%1.json").arg(moment);
    const QString path = QFileInfo(db.path()).absoluteDir().filePath(name);
    // The path is set even when the backup failed, so callers must check written before relying on
    // the file.
    return {exportFullBackup(db, path), path};
}

} // namespace tessaly
