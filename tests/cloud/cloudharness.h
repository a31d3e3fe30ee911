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

    QString url() const;
    QString databaseUrl() const;
    static QString publishableKey();
    // The code of the newest message to email; empty when none came.
    QString latestCode(const QString &email) const;
    // Runs one statement on the service's database; false when it fails.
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
