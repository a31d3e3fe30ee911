#pragma once

#include "app/credentialstore.h"

#include <QHash>

namespace tessaly {

// Secrets held in memory for one run: the store of tests, and what remains when the system has no
// credential store.
class MemoryCredentialStore final : public CredentialStore
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MemoryCredentialStore)

public:
    explicit MemoryCredentialStore(QObject *parent = nullptr);

    QString secret(const QString &name) const override;
    void setSecret(const QString &name, const QString &secret) override;
    bool isPersistent() const override { return false; }
    bool isStoredLastingly(const QString &) const override { return false; }

private:
    QHash<QString, QString> m_secrets;
};

} // namespace tessaly
