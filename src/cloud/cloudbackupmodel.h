#pragma once

#include "app/toastcenter.h"
#include "cloud/cloudtypes.h"

#include <QList>
#include <QObject>
#include <QSet>

namespace tessaly {

class CloudBackups;
class CloudClient;
class Database;

// What the "Cloud Backup" section of the settings view shows and does, without widgets: the
// sign-in state, the running operations, the list of backups, and the toasts of every outcome.
class CloudBackupModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CloudBackupModel)

public:
    enum class Operation { SendCode, Verify, Google, SignOut, BackUp, Refresh, Restore };

    // client is null when cloud backup is not configured.
    CloudBackupModel(Database &db, CloudClient *client, QObject *parent = nullptr);
    ~CloudBackupModel() override;

    bool isConfigured() const { return m_client != nullptr; }
    bool isChecking() const { return m_checking; }
    const std::optional<CloudUser> &user() const { return m_user; }
    bool codeSent() const { return m_codeSent; }
    bool isRunning(Operation operation) const { return m_running.contains(operation); }
    const QString &restoringId() const { return m_restoringId; }
    const QList<CloudBackupSummary> &backups() const { return m_backups; }

    // Reads the sign-in state and, when signed in, the list.
    void open();
    void sendCode(const QString &email);
    void verify(const QString &email, const QString &code);
    void signInWithGoogle();
    void signOut();
    void backUp();
    void refresh();
    // The caller has asked for confirmation.
    void restore(const QString &id);

    // "Workspace backup {date}" for a moment, in a language.
    static QString backupLabel(const QDateTime &moment, const QString &language);
    // Medium date and short time, as the list and labels show times.
    static QString formatMoment(const QDateTime &moment, const QString &language);
    // The toast text of a failure.
    static QString failureText(const QString &error);

    static constexpr int reloadDelayMs = 500;

Q_SIGNALS:
    void changed();
    void toastRequested(const QString &text, tessaly::ToastKind kind);
    // The code field is to be emptied.
    void codeCleared();
    // A restore replaced the workspace; every view rereads it.
    void restored();

private:
    void start(Operation operation);
    void finish(Operation operation);
    bool failed(Operation operation, const QString &error);
    void takeUser();
    void loadList();
    void finishRestore(const QByteArray &document);

    Database &m_db;
    CloudClient *m_client;
    CloudBackups *m_backupsApi = nullptr;
    bool m_checking = false;
    bool m_codeSent = false;
    std::optional<CloudUser> m_user;
    QSet<Operation> m_running;
    QString m_restoringId;
    QList<CloudBackupSummary> m_backups;
};

} // namespace tessaly
