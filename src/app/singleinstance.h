#pragma once

#include "app/workspacelock.h"

#include <QObject>

class QLocalServer;
class QLocalSocket;

namespace tessaly {

// One window per workspace. The first start holds the workspace's lock and listens; a later start
// on the same workspace asks that window to come forward and stops. On a read-only medium or folder
// the lock cannot be made and the window listens without it.
class SingleInstance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    enum class Claim {
        First,     // this process holds the workspace, or nobody can where the lock cannot be made
        Forwarded, // a window holds it and was asked to come forward
        Busy       // another program holds it and no window answered
    };

    explicit SingleInstance(const QString &databasePath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // A later start hands its message (its review links) to the window it asks forward.
    Claim claim(const QString &message = {});

Q_SIGNALS:
    // A later start asked this window to come forward.
    void activationRequested();
    // What a later start handed over, when not empty.
    void messageReceived(const QString &message);

private:
    void listen();
    void receive(QLocalSocket *socket);
    bool askHolderToComeForward(const QString &message);

    QString m_serverName;
    WorkspaceLock m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace tessaly
