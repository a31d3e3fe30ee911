#pragma once

#include "app/credentialbackend.h"
#include "app/credentialstore.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <memory>

namespace tessaly {

// Secrets in a lasting store, by default the operating system's credential store (Secret Service,
// Windows Credential Manager, macOS Keychain). The named entries are read once at start and kept
// for the run; writes go out in order, one per name at a time, and only the newest pending value of
// a name is written. When the store fails, secrets stay in memory for this run and nothing is
// written in clear.
class KeychainCredentialStore final : public CredentialStore
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeychainCredentialStore)

public:
    KeychainCredentialStore(const QString &service, const QStringList &names, QObject *parent = nullptr);
    KeychainCredentialStore(std::unique_ptr<CredentialBackend> backend, const QStringList &names,
                            QObject *parent = nullptr);
    ~KeychainCredentialStore() override;

    QString secret(const QString &name) const override;
    void setSecret(const QString &name, const QString &secret) override;
    bool isPersistent() const override { return m_available; }
    bool isStoredLastingly(const QString &name) const override;

private:
    void read(const QString &name);
    void startWrite(const QString &name);
    void writeFinished(const QString &name, const QString &secret, CredentialBackend::Status status);
    void markUnavailable();

    std::unique_ptr<CredentialBackend> m_backend;
    bool m_available = true;
    QHash<QString, QString> m_secrets;
    // Names set before their first read returned: the read must not overwrite them.
    QSet<QString> m_setLocally;
    // Names whose current secret the lasting store is known to hold.
    QSet<QString> m_lasting;
    QSet<QString> m_writing;
    QHash<QString, QString> m_pendingWrites;
};

} // namespace tessaly
