#pragma once

#include "cloud/cloudtypes.h"

#include <QObject>

namespace tessaly {

class CloudClient;

// Tessaly's cloud backup operations on the service's "workspace_backups" table. Every query is
// also filtered by the signed-in user's id, besides the service's own access rules.
class CloudBackups final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CloudBackups)

public:
    explicit CloudBackups(CloudClient &client, QObject *parent = nullptr);

    // Uploads a backup document (its text exactly as given) under label.
    void createCloudBackup(const QByteArray &document, const QString &label, QObject *receiver,
                           CloudCallback<CloudBackupSummary> done);
    // Newest first; empty without a user.
    void listCloudBackups(QObject *receiver, CloudCallback<QList<CloudBackupSummary>> done);
    // The backup's document, byte for byte as uploaded.
    void fetchCloudBackup(const QString &id, QObject *receiver, CloudCallback<QByteArray> done);

    // The summaries of a reply to a select of summaryColumns.
    static QList<CloudBackupSummary> summariesOf(const QByteArray &rows);
    static const QString summaryColumns;

private:
    CloudClient &m_client;
};

} // namespace tessaly
