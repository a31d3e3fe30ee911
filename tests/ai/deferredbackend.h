#pragma once

#include "app/credentialbackend.h"

#include <QHash>

#include <vector>

namespace tessaly::test {

// A lasting credential store in memory whose answers wait until the test lets them through, as
// the system keyring's do.
class DeferredBackend final : public CredentialBackend
{
public:
    void read(const QString &name, std::function<void(Status, const QString &)> done) override
    {
        m_waiting.push_back([this, name, done = std::move(done)] {
            if (unavailable)
                done(Status::Unavailable, {});
            else
                done(held.contains(name) ? Status::Done : Status::NotFound, held.value(name));
        });
    }

    void write(const QString &name, const QString &secret, std::function<void(Status)> done) override
    {
        m_waiting.push_back([this, name, secret, done = std::move(done)] {
            if (unavailable)
                return done(Status::Unavailable);
            if (secret.isEmpty())
                held.remove(name);
            else
                held.insert(name, secret);
            done(Status::Done);
        });
    }

    // Answers everything asked so far and whatever those answers ask in turn.
    void answer()
    {
        while (!m_waiting.empty()) {
            const auto waiting = std::exchange(m_waiting, {});
            for (const auto &reply : waiting)
                reply();
        }
    }

    QHash<QString, QString> held;
    bool unavailable = false;

private:
    std::vector<std::function<void()>> m_waiting;
};

} // namespace tessaly::test
