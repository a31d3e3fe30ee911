/*
 * Keeps secrets in memory and mirrors them to the system keychain through asynchronous QtKeychain
 * jobs. Construction starts a read for each name, while secret() answers from memory at once, so a
 * value may turn up later, announced by changed(). setSecret() updates memory first and then
 * queues a write. Once the keychain counts as unavailable, no more writes start and newly set
 * secrets live in memory alone.
 */
#include "ai/keychaincredentialstore.h"

#include <qt6keychain/keychain.h>

namespace tessaly {

namespace {
// Finding no entry is a normal answer: a name may never have been saved, or a delete may have
// nothing to remove.
bool isUnavailable(QKeychain::Error error)
{
    return error != QKeychain::NoError && error != QKeychain::EntryNotFound;
}
} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString &service, const QStringList &names,
                                                 QObject *parent)
    : CredentialStore(parent)
    , m_service(service)
{
    for (const QString &name : names)
        read(name);
}

QString KeychainCredentialStore::secret(const QString &name) const
{
    return m_secrets.value(name);
}

void KeychainCredentialStore::setSecret(const QString &name, const QString &secret)
{
    // Marked before the equality check, so a read still under way cannot replace a value set here,
    // even an unchanged one.
    m_setLocally.insert(name);
    if (m_secrets.value(name) == secret)
        return;
    if (secret.isEmpty())
        m_secrets.remove(name);
    else
        m_secrets.insert(name, secret);
    if (!m_available)
        return;
    // One job runs per name, and a newer value replaces the one waiting: while "a" is being
    // written, "ab" and then "abc" leave just "abc" for the next job.
    m_pendingWrites.insert(name, secret);
    if (!m_writing.contains(name))
        startWrite(name);
}

void KeychainCredentialStore::read(const QString &name)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service, this);
    job->setInsecureFallback(false);
    job->setKey(name);
    connect(job, &QKeychain::Job::finished, this, [this, name, job] {
        if (isUnavailable(job->error())) {
            markUnavailable();
            return;
        }
        if (!m_setLocally.contains(name) && job->error() == QKeychain::NoError) {
            m_secrets.insert(name, job->textData());
            Q_EMIT changed();
        }
    });
    job->start();
}

void KeychainCredentialStore::startWrite(const QString &name)
{
    // Taken out of the queue, so an entry found there when this job ends is a newer value.
    const QString secret = m_pendingWrites.take(name);
    QKeychain::Job *job = nullptr;
    if (secret.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(m_service, this);
    } else {
        auto *write = new QKeychain::WritePasswordJob(m_service, this);
        write->setTextData(secret);
        job = write;
    }
    job->setInsecureFallback(false);
    job->setKey(name);
    m_writing.insert(name);
    connect(job, &QKeychain::Job::finished, this, [this, name, job] { writeFinished(name, job); });
    job->start();
}

void KeychainCredentialStore::writeFinished(const QString &name, QKeychain::Job *job)
{
    m_writing.remove(name);
    if (isUnavailable(job->error())) {
        markUnavailable();
        return;
    }
    if (m_available && m_pendingWrites.contains(name))
        startWrite(name);
}

void KeychainCredentialStore::markUnavailable()
{
    if (!m_available)
        return;
    m_available = false;
    m_pendingWrites.clear();
    Q_EMIT changed();
}

} // namespace tessaly
