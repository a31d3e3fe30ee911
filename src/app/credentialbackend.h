#pragma once

#include <QString>

#include <functional>

namespace tessaly {

// The lasting store under KeychainCredentialStore: the operating system's credential store, or a
// stand-in. Every answer may come later, on the event loop.
class CredentialBackend
{
public:
    enum class Status { Done, NotFound, Unavailable };

    CredentialBackend() = default;
    virtual ~CredentialBackend() = default;
    CredentialBackend(const CredentialBackend &) = delete;
    CredentialBackend &operator=(const CredentialBackend &) = delete;

    // done(status, secret): Done with the secret, NotFound, or Unavailable.
    virtual void read(const QString &name, std::function<void(Status, const QString &)> done) = 0;
    // An empty secret removes the entry. done(Done) once the store holds the write.
    virtual void write(const QString &name, const QString &secret, std::function<void(Status)> done) = 0;
};

} // namespace tessaly
