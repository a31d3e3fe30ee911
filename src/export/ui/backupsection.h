#pragma once

#include "app/toastcenter.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tessaly {

class Database;
struct ExportResult;

// The "Backup & export" section of the settings view: the full backup, the AI-readable library
// and restoring a backup file. Results are reported as toasts through toastRequested; the
// workspace's live queries pick up a restore by themselves.
class BackupSection final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackupSection)

public:
    explicit BackupSection(Database &db, QWidget *parent = nullptr);

    // The steps after each dialog, for callers that already know the file.
    void exportBackupTo(const QString &path);
    void exportLibraryTo(const QString &path);
    // Writes the safety backup, then restores; the caller has asked for confirmation.
    void restoreFrom(const QString &path);
    // A File menu command (ViewRequest::exportBackup, exportLibrary or restoreBackup): asks for
    // the file as the section's own button does.
    void runCommand(const QString &command);

protected:
    void showEvent(QShowEvent *event) override;

Q_SIGNALS:
    void toastRequested(const QString &text, tessaly::ToastKind kind);
    void restored();

private:
    void chooseBackupExport();
    void chooseLibraryExport();
    void chooseRestore();
    bool confirmRestore(const QString &path);
    void reportExport(const ExportResult &written);
    QString saveTarget(const QString &fileName, const QString &filterKey);
    void retranslate();
    // Where the automatic backups go and when the latest was written.
    void showAutomatic();

    Database &m_db;
    QLabel *m_description = nullptr;
    QPushButton *m_exportBackup = nullptr;
    QPushButton *m_exportLibrary = nullptr;
    QLabel *m_automatic = nullptr;
    QLabel *m_restoreHint = nullptr;
    QPushButton *m_restore = nullptr;
};

} // namespace tessaly
