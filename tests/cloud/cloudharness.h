#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tessaly::test {

// A throw-away PostgreSQL cluster on a free loopback port and the built tessaly-cloud on another,
// with its sign-in messages in an outbox folder. As root, the cluster runs as the postgres user.
class CloudHarness
{
public:
    CloudHarness();
    ~CloudHarness();
    CloudHarness(const CloudHarness &) = delete;
    CloudHarness &operator=(const CloudHarness &) = delete;

    // Empty when everything runs, else why not (no PostgreSQL here: the caller skips).
    QString start(const QProcessEnvironment &extra = {});
    bool startService();
    void stopService();
    // Another instance on the same database and settings, on port; once it answers when asked to wait.
    std::unique_ptr<QProcess> launchService(int port, bool waitForHealth = true) const;
    static int freeServicePort();
    static QString servicePath();
    qint64 servicePid() const;
    int servicePort() const;

    QString url() const;
    // The service's role, and the administrator that prepared the database.
    QString databaseUrl() const;
    QString adminDatabaseUrl() const;
    static QString publishableKey();
    QString outboxPath() const;
    // The code of the newest message to email; empty when none came.
    QString latestCode(const QString &email) const;
    // Runs one statement on the service's database as the administrator; false when it fails.
    bool execute(const QString &sql) const;

private:
    QString runPostgres(const QStringList &command);

    QTemporaryDir m_root;
    QString m_binDir;
    bool m_asRoot = false;
    bool m_clusterRunning = false;
    int m_databasePort = 0;
    int m_servicePort = 0;
    QProcessEnvironment m_serviceEnvironment;
    std::unique_ptr<QProcess> m_service;
};

} // namespace tessaly::test
