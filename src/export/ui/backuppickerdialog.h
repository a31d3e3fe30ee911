#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace tessaly {

// "Restore from backup": the automatic backups beside the database with their times and sizes,
// or a backup file of the author's own. chosenPath() is the backup to restore once accepted.
class BackupPickerDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackupPickerDialog)

public:
    BackupPickerDialog(const QString &backupFolder, QWidget *parent = nullptr);

    QString chosenPath() const { return m_chosen; }
    QListWidget *list() const { return m_list; }

private:
    void chooseFile();

    QListWidget *m_list = nullptr;
    QPushButton *m_restore = nullptr;
    QString m_chosen;
};

} // namespace tessaly
