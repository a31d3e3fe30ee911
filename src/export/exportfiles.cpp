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

AtomicWriteResult writeText(const QString &path, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return writeFileAtomically(path,
                               [&](QIODevice &out, QString *) { return out.write(bytes) == bytes.size(); });
}

} // namespace

AtomicWriteResult exportFullBackup(const Database &db, const QString &path)
{
    return writeFileAtomically(
        path, [&](QIODevice &out, QString *error) { return writeBackupDocument(db, out, error); });
}

AtomicWriteResult exportLibraryMarkdown(const Database &db, const QString &path)
{
    return writeText(path, libraryMarkdown(db));
}

AtomicWriteResult exportBookMarkdown(const Database &db, const QString &bookId, const QString &path)
{
    const std::optional<BookBundle> bundle = buildBookBundle(db, bookId);
    if (!bundle)
        return {false, QStringLiteral("no book with the id %1").arg(bookId)};
    return writeText(path, bookMarkdown(*bundle));
}

SafetyBackup writeSafetyBackup(const Database &db)
{
    QString moment = Clock::nowIso();
    moment.replace(QLatin1Char(':'), QLatin1Char('-'));
    const QString name = QStringLiteral("tessaly-backup-before-restore-%1.json").arg(moment);
    const QString path = QFileInfo(db.path()).absoluteDir().filePath(name);
    return {exportFullBackup(db, path), path};
}

} // namespace tessaly
