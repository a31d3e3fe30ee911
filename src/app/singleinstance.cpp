#include "app/singleinstance.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace tessaly {

namespace {
constexpr int kAnswerTimeoutMs = 2000;
} // namespace

SingleInstance::SingleInstance(const QString &databasePath, QObject *parent)
    : QObject(parent)
    , m_serverName(WorkspaceLock::serverName(databasePath))
    , m_lock(databasePath)
{}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim()
{
    if (m_lock.tryLock()) {
        listen(); // without the server a later start reports the workspace busy instead
        return Claim::First;
    }
    return askHolderToComeForward() ? Claim::Forwarded : Claim::Busy;
}

void SingleInstance::listen()
{
    // Holding the lock, any socket under the name was left by a process that ended.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            socket->deleteLater();
            Q_EMIT activationRequested();
        }
    });
    m_server->listen(m_serverName);
}

bool SingleInstance::askHolderToComeForward()
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kAnswerTimeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

} // namespace tessaly
