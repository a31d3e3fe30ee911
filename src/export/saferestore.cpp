/*
 * Restores a backup document only after the workspace it would replace has been written to a
 * safety backup, and turns a failed attempt into one translated message. The path variant opens
 * the file and then joins the stream variant, so both end in the same pair of results. The message
 * function reads that pair to find which of the two steps stopped.
 */
#include "export/saferestore.h"

#include "app/i18n.h"
#include "export/backupfile.h"


namespace tessaly {

namespace {

QString text(const char *key, const QVariantMap &values = {})
{
    return translate(QStringLiteral("backupExport.") + QLatin1String(key), values);
}

QString invalidText(RestoreSource source, const char *fileKey)
{
    // For a cloud document fileKey is ignored, so InvalidPayload and NotJson read the same there;
    // a file gets a separate text for each.
    return source == RestoreSource::Cloud ? translate(QStringLiteral("settings.cloud.invalidBackup"))
                                          : text(fileKey);
}

} // namespace

SafeRestore restoreAfterSafetyBackup(Database &db, QIODevice &document)
{
    SafeRestore result{writeSafetyBackup(db), {}};
    // When the safety backup fails, restored keeps its default value and the document is never
    // read.
    if (result.safety.written.ok)
        result.restored = restoreBackupDocument(db, document);
    return result;
}

SafeRestore restoreFileAfterSafetyBackup(Database &db, const QString &path)
{
    BackupFile file(path);
    QString error;
    // Opening comes first, so an unreadable file costs no safety backup; the pair then carries
    // only ReadFailed and its detail.
    if (!file.open(&error))
        return {{}, {RestoreError::ReadFailed, error, 0}};
    return restoreAfterSafetyBackup(db, file.document());
}

QString restoreFailureText(const SafeRestore &result, RestoreSource source)
{
    // Expects a failed result: if the restore half holds no error, the safety backup must be what
    // failed.
    if (result.restored.ok())
        return text("safetyFailed", {{QStringLiteral("detail"), result.safety.written.error}});
    const QVariantMap detail{{QStringLiteral("detail"), result.restored.detail}};
    switch (result.restored.error) {
    case RestoreError::InvalidPayload:
        return invalidText(source, "invalidBackup");
    case RestoreError::NotJson:
        return invalidText(source, "notJson");
    case RestoreError::BadRecord:
        return text("badRecord", detail);
    case RestoreError::BadTables:
        return text("badTables", detail);
    case RestoreError::ReadFailed:
        return text("readFailed", detail);
    case RestoreError::StorageFull:
        return translate(QStringLiteral("common.storageFull"));
    case RestoreError::ReadOnly:
        return translate(QStringLiteral("common.readOnly"));
    // These leave the switch for the general text below, which still carries the detail.
    case RestoreError::Failed:
    case RestoreError::None:
        break;
    }
    return text("restoreFailed", detail);
}

} // namespace tessaly
