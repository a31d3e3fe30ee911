#pragma once

#include "app/credentialbackend.h"

#include <QObject>

namespace tessaly {

// The operating system's credential store (Secret Service, Windows Credential Manager, macOS
// Keychain) through QtKeychain, under one service name; never a clear-text fallback.
class QtKeychainBackend final : public CredentialBackend
{
public:
    explicit QtKeychainBackend(const QString &service);
    ~QtKeychainBackend() override;

    void read(const QString &name, std::function<void(Status, const QString &)> done) override;
    void write(const QString &name, const QString &secret, std::function<void(Status)> done) override;

private:
    QString m_service;
    QObject m_jobs; // parent of the running jobs; they go with the backend
};

} // namespace tessaly
