#pragma once

#include "cloud/cloudtypes.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace tessaly {

// One cloud backup in the list: its label, its creation time and "Restore to this device".
class CloudBackupCard final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CloudBackupCard)

public:
    explicit CloudBackupCard(const CloudBackupSummary &backup, QWidget *parent = nullptr);

    const QString &backupId() const { return m_id; }
    // restoring: this backup is being restored; busy: any restore is running.
    void setState(bool restoring, bool busy);
    QPushButton *restoreButton() const { return m_restore; }

Q_SIGNALS:
    void restoreRequested(const QString &id);

private:
    QString m_id;
    QPushButton *m_restore;
};

} // namespace tessaly
