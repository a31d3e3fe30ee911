#pragma once

#include <QObject>
#include <QString>

namespace tessaly {

// The protected store of secrets, one entry per name. Reads are immediate; an implementation backed
// by an asynchronous system service keeps what it has read or written for the run.
class CredentialStore : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CredentialStore)

public:
    explicit CredentialStore(QObject *parent = nullptr)
        : QObject(parent)
    {}
    ~CredentialStore() override = default;

    virtual QString secret(const QString &name) const = 0;
    // An empty secret removes the entry.
    virtual void setSecret(const QString &name, const QString &secret) = 0;
    // False when secrets last only for this run (no system store is available).
    virtual bool isPersistent() const = 0;
    // Whether the lasting store has confirmed that it holds the current secret of name. Until it
    // has, a secret that also rests elsewhere (a restored record) must stay there.
    virtual bool isStoredLastingly(const QString &name) const = 0;

Q_SIGNALS:
    // Secrets arrived from the system store, a write was confirmed, or the store turned out to be
    // unavailable.
    void changed();
};

} // namespace tessaly
