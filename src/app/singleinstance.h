#pragma once

#include "app/workspacelock.h"

#include <QObject>

class QLocalServer;

namespace tessaly {

// One window per workspace. The first start holds the workspace's lock and listens; a later start
// on the same workspace asks that window to come forward and stops.
class SingleInstance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    enum class Claim {
        First,     // this process holds the workspace
        Forwarded, // a window holds it and was asked to come forward
        Busy       // another program holds it and no window answered
    };

    explicit SingleInstance(const QString &databasePath, QObject *parent = nullptr);
    ~SingleInstance() override;

    Claim claim();

Q_SIGNALS:
    // A later start asked this window to come forward.
    void activationRequested();

private:
    void listen();
    bool askHolderToComeForward();

    QString m_serverName;
    WorkspaceLock m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace tessaly
