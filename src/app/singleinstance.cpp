#include "app/singleinstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <memory>

namespace tessaly {

namespace {
constexpr int kAnswerTimeoutMs = 2000;
// Review links carry whole chapters; anything longer is no message of ours.
constexpr qint64 kMaxMessageBytes = qint64(64) * 1024 * 1024;
} // namespace

SingleInstance::SingleInstance(const QString &databasePath, QObject *parent)
    : QObject(parent)
    , m_serverName(WorkspaceLock::serverName(databasePath))
    , m_lock(databasePath)
{}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim(const QString &message)
{
    if (m_lock.tryLock()) {
        listen(); // without the server a later start reports the workspace busy instead
        return Claim::First;
    }
    if (askHolderToComeForward(message))
        return Claim::Forwarded;
    // Where the lock cannot be made nothing can be written either: the workspace opens read-only
    // without it, and reading cannot harm another program's work.
    if (m_lock.cannotBeCreated()) {
        listen();
        return Claim::First;
    }
    return Claim::Busy;
}

void SingleInstance::listen()
{
    // Holding the lock, any socket under the name was left by a process that ended.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            receive(socket);
    });
    m_server->listen(m_serverName);
}

// The message arrives whole when the later start disconnects.
void SingleInstance::receive(QLocalSocket *socket)
{
    auto received = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, socket, [socket, received] {
        received->append(socket->readAll());
        if (received->size() > kMaxMessageBytes) {
            received->clear();
            socket->abort();
        }
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, received] {
        received->append(socket->readAll());
        const QString message = QString::fromUtf8(*received);
        socket->deleteLater();
        Q_EMIT activationRequested();
        if (!message.isEmpty())
            Q_EMIT messageReceived(message);
    });
    if (socket->state() != QLocalSocket::ConnectedState)
        Q_EMIT socket->disconnected();
}

bool SingleInstance::askHolderToComeForward(const QString &message)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kAnswerTimeoutMs))
        return false;
    socket.write(message.toUtf8());
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kAnswerTimeoutMs)) {
    }
    socket.disconnectFromServer();
    return true;
}

} // namespace tessaly
