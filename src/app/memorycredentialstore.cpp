/*
 * Keeps secrets in a hash that lives as long as the object; an empty secret removes its entry, and
 * a name not held reads as empty.
 */
#include "app/memorycredentialstore.h"

namespace tessaly {

MemoryCredentialStore::MemoryCredentialStore(QObject *parent)
    : CredentialStore(parent)
{}

QString MemoryCredentialStore::secret(const QString &name) const
{
    return m_secrets.value(name);
}

void MemoryCredentialStore::setSecret(const QString &name, const QString &secret)
{
    if (secret.isEmpty())
        m_secrets.remove(name);
    else
        m_secrets.insert(name, secret);
}

} // namespace tessaly
