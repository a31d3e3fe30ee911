/*
 * Runs each credential request as an asynchronous QtKeychain job and hands the outcome to the
 * caller's callback. read() and write() set a job up, connect it and only then start it, so the
 * result arrives later, through the event loop. statusOf() reduces the library's errors to three
 * states.
 */
#include "app/qtkeychainbackend.h"

#include <qt6keychain/keychain.h>

namespace tessaly {

namespace {

CredentialBackend::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return CredentialBackend::Status::Done;
    case QKeychain::EntryNotFound:
        return CredentialBackend::Status::NotFound;
    default:
        return CredentialBackend::Status::Unavailable;
    }
}

} // namespace

QtKeychainBackend::QtKeychainBackend(const QString &service)
    : m_service(service)
{}

QtKeychainBackend::~QtKeychainBackend() = default;

void QtKeychainBackend::read(const QString &name, std::function<void(Status, const QString &)> done)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service, &m_jobs);
    job->setInsecureFallback(false);
    job->setKey(name);
    // m_jobs is both parent and context: destroying the backend deletes running jobs and drops
    // their callbacks, so a caller may never hear back.
    QObject::connect(job, &QKeychain::Job::finished, &m_jobs,
                     [job, done = std::move(done)] { done(statusOf(job->error()), job->textData()); });
    job->start();
}

void QtKeychainBackend::write(const QString &name, const QString &secret, std::function<void(Status)> done)
{
    QKeychain::Job *job = nullptr;
    if (secret.isEmpty()) {
        // An empty secret means removal: the entry is deleted, not stored empty.
        job = new QKeychain::DeletePasswordJob(m_service, &m_jobs);
    } else {
        auto *writeJob = new QKeychain::WritePasswordJob(m_service, &m_jobs);
        writeJob->setTextData(secret);
        job = writeJob;
    }
    job->setInsecureFallback(false);
    job->setKey(name);
    QObject::connect(job, &QKeychain::Job::finished, &m_jobs, [job, done = std::move(done)] {
        const Status status = statusOf(job->error());
        // Deleting what is not there leaves the store as wanted.
        done(status == Status::NotFound ? Status::Done : status);
    });
    job->start();
}

} // namespace tessaly
