/*
 * Answers from secrets in memory while a CredentialBackend is read and written through callbacks.
 * The constructor asks for each name once; setSecret changes memory first and queues the value,
 * startWrite hands it to the backend, and writeFinished starts the next one waiting. An
 * Unavailable answer to a read or a write ends lasting storage for the run.
 */
#include "app/keychaincredentialstore.h"

#include "app/qtkeychainbackend.h"

namespace tessaly {

using Status = CredentialBackend::Status;

KeychainCredentialStore::KeychainCredentialStore(const QString &service, const QStringList &names,
                                                 QObject *parent)
    : KeychainCredentialStore(std::make_unique<QtKeychainBackend>(service), names, parent)
{}

KeychainCredentialStore::KeychainCredentialStore(std::unique_ptr<CredentialBackend> backend,
                                                 const QStringList &names, QObject *parent)
    : CredentialStore(parent)
    , m_backend(std::move(backend))
{
    for (const QString &name : names)
        read(name);
}

KeychainCredentialStore::~KeychainCredentialStore() = default;

QString KeychainCredentialStore::secret(const QString &name) const
{
    return m_secrets.value(name);
}

bool KeychainCredentialStore::isStoredLastingly(const QString &name) const
{
    // A name with a write running or waiting does not count, since the store may still hold its
    // previous secret.
    return m_available && m_lasting.contains(name) && !m_writing.contains(name) &&
           !m_pendingWrites.contains(name);
}

void KeychainCredentialStore::setSecret(const QString &name, const QString &secret)
{
    // Setting what is already there changes nothing, and must not hide a read still on its way.
    if (m_secrets.value(name) == secret)
        return;
    m_setLocally.insert(name);
    m_lasting.remove(name);
    if (secret.isEmpty())
        m_secrets.remove(name);
    else
        m_secrets.insert(name, secret);
    if (!m_available)
        return;
    // Replaces a value still waiting: with "a" being written, setting "b" and then "c" leaves only
    // "c" to follow.
    m_pendingWrites.insert(name, secret);
    if (!m_writing.contains(name))
        startWrite(name);
}

void KeychainCredentialStore::read(const QString &name)
{
    m_backend->read(name, [this, name](Status status, const QString &secret) {
        if (status == Status::Unavailable) {
            markUnavailable();
            return;
        }
        if (m_setLocally.contains(name))
            return;
        m_lasting.insert(name);
        if (status == Status::Done) {
            m_secrets.insert(name, secret);
            Q_EMIT changed();
        }
    });
}

void KeychainCredentialStore::startWrite(const QString &name)
{
    // Taken out of the queue, so a value set during the write becomes a new entry. The name is
    // marked as writing before the backend is called, because an answer given at once would
    // otherwise clear the mark before it was set.
    const QString secret = m_pendingWrites.take(name);
    m_writing.insert(name);
    m_backend->write(name, secret,
                     [this, name, secret](Status status) { writeFinished(name, secret, status); });
}

void KeychainCredentialStore::writeFinished(const QString &name, const QString &secret, Status status)
{
    m_writing.remove(name);
    if (status == Status::Unavailable) {
        markUnavailable();
        return;
    }
    if (m_available && m_pendingWrites.contains(name)) {
        startWrite(name);
        return;
    }
    // Differs when the secret changed after the store became unavailable, as nothing is queued
    // then; the late answer for the old value must not mark the new one.
    if (m_secrets.value(name) == secret) {
        m_lasting.insert(name);
        Q_EMIT changed();
    }
}

void KeychainCredentialStore::markUnavailable()
{
    // Several reads and writes may be under way and each may report the failure; only the first is
    // announced.
    if (!m_available)
        return;
    m_available = false;
    m_pendingWrites.clear();
    Q_EMIT changed();
}

} // namespace tessaly
