/*
 * Runs a real tessaly-cloud on a temporary PostgreSQL cluster for tests. start goes step by step:
 * find the PostgreSQL programs, create and start the cluster, let the service's program prepare
 * the database as administrator, then launch the service under its own role. The first step that
 * fails ends it with a message. The environment built there is kept, so a restart or a further
 * instance uses the same database, key and outbox. Tearing down goes the other way: service,
 * cluster, folder.
 */
#include "cloudharness.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QThread>

#include <httplib.h>
#include <pqxx/pqxx>

#include <pwd.h>
#include <unistd.h>

namespace tessaly::test {

namespace {

// Listening on port 0 lets the system choose a free port. The server is destroyed on return, which
// releases the port for the process that will use it.
int freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Asks pg_config first and then looks through the version folders under /usr/lib/postgresql, where
// Debian systems keep programs that are not on the path. Empty when neither place has initdb.
QString postgresBinDir()
{
    QProcess config;
    config.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
    if (config.waitForFinished(10000) && config.exitCode() == 0) {
        const QString dir = QString::fromLocal8Bit(config.readAllStandardOutput()).trimmed();
        // pg_config can be installed with the development files alone, so its answer counts only
        // if the server programs are there.
        if (QFileInfo::exists(dir + QStringLiteral("/initdb")))
            return dir;
    }
    const QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &version : versions) {
        const QString dir = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(version);
        if (QFileInfo::exists(dir + QStringLiteral("/initdb")))
            return dir;
    }
    return {};
}

} // namespace

CloudHarness::CloudHarness()
    : m_root(QDir::tempPath() + QStringLiteral("/tessaly-cloud-XXXXXX"))
{}

CloudHarness::~CloudHarness()
{
    // The service goes first, while its database still answers. The cluster can be stopped without
    // a clean shutdown because its data is thrown away: m_root deletes the folder after this body
    // has run.
    stopService();
    if (m_clusterRunning)
        runPostgres({m_binDir + QStringLiteral("/pg_ctl"), QStringLiteral("-D"),
                     m_root.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                     QStringLiteral("immediate"), QStringLiteral("stop")});
}

// PostgreSQL refuses to run as root; then the cluster belongs to the postgres user.
QString CloudHarness::runPostgres(const QStringList &command)
{
    // Returns an empty string on success, otherwise the command and its error output. As root,
    // "initdb -D data" becomes "runuser -u postgres -- initdb -D data"; the -- keeps runuser from
    // reading the options meant for the program.
    QProcess process;
    QStringList arguments = command;
    QString program = arguments.takeFirst();
    if (m_asRoot) {
        arguments =
            QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} +
            arguments;
        program = QStringLiteral("runuser");
    }
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return command.first() + QStringLiteral(": ") +
               QString::fromLocal8Bit(process.readAllStandardError());
    return {};
}

QString CloudHarness::start(const QProcessEnvironment &extra)
{
    m_binDir = postgresBinDir();
    if (m_binDir.isEmpty())
        return QStringLiteral("PostgreSQL is not installed");
    if (!m_root.isValid())
        return QStringLiteral("no temporary folder");
    m_asRoot = ::geteuid() == 0;
    if (m_asRoot) {
        // The temporary folder was created by root with access for its owner only, so it must
        // change hands before initdb can create the data folder in it.
        const passwd *postgres = ::getpwnam("postgres");
        if (!postgres ||
            ::chown(QFile::encodeName(m_root.path()).constData(), postgres->pw_uid, postgres->pw_gid) != 0)
            return QStringLiteral("running as root without a postgres user");
    }
    const QString data = m_root.filePath(QStringLiteral("data"));
    // The trust setting lets roles in without a password, which the URLs below rely on, and -U
    // names the administrator that adminDatabaseUrl logs in as. Syncing to disk is left out since
    // the data need not survive.
    QString failure = runPostgres({m_binDir + QStringLiteral("/initdb"), QStringLiteral("-D"), data,
                                   QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-U"),
                                   QStringLiteral("tessaly"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                   QStringLiteral("--locale=C"), QStringLiteral("--no-sync")});
    if (!failure.isEmpty())
        return failure;
    m_databasePort = freePort();
    // With -w, pg_ctl returns once the server accepts connections, so the next step can log in at
    // once. The socket goes into the temporary folder, where the cluster's user may write whatever
    // the system's default location is.
    failure = runPostgres({m_binDir + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), data,
                           QStringLiteral("-w"), QStringLiteral("-l"),
                           m_root.filePath(QStringLiteral("postgres.log")), QStringLiteral("-o"),
                           QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                               .arg(m_databasePort)
                               .arg(m_root.path()),
                           QStringLiteral("start")});
    if (!failure.isEmpty())
        return failure;
    // From here on the destructor has a cluster to stop, even if a later step fails.
    m_clusterRunning = true;

    // The administrator prepares the database; the service runs as the role made for it.
    QProcessEnvironment setup = QProcessEnvironment::systemEnvironment();
    setup.insert(QStringLiteral("TESSALY_CLOUD_ADMIN_DATABASE_URL"), adminDatabaseUrl());
    QProcess init;
    init.setProcessEnvironment(setup);
    // Messages of the child process go straight to the test's own error output, where a failure
    // can be read.
    init.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    init.start(servicePath(), {QStringLiteral("--init-database")});
    if (!init.waitForFinished(60000) || init.exitStatus() != QProcess::NormalExit || init.exitCode() != 0)
        return QStringLiteral("tessaly-cloud --init-database failed");

    m_servicePort = freePort();
    m_serviceEnvironment = QProcessEnvironment::systemEnvironment();
    m_serviceEnvironment.insert(QStringLiteral("TESSALY_CLOUD_DATABASE_URL"), databaseUrl());
    m_serviceEnvironment.insert(QStringLiteral("TESSALY_CLOUD_LISTEN"),
                                QStringLiteral("127.0.0.1:%1").arg(m_servicePort));
    m_serviceEnvironment.insert(QStringLiteral("TESSALY_CLOUD_PUBLISHABLE_KEY"), publishableKey());
    // 12 characters repeated 4 times give a secret of 48.
    m_serviceEnvironment.insert(QStringLiteral("TESSALY_CLOUD_TOKEN_SECRET"),
                                QStringLiteral("test-secret-").repeated(4));
    m_serviceEnvironment.insert(QStringLiteral("TESSALY_CLOUD_OUTBOX"),
                                m_root.filePath(QStringLiteral("outbox")));
    // Inserted last, so a value in extra replaces one of the same name set above.
    m_serviceEnvironment.insert(extra);
    return startService() ? QString() : QStringLiteral("tessaly-cloud did not start");
}

QString CloudHarness::servicePath()
{
    return buildPath(QStringLiteral("server/tessaly-cloud"));
}

bool CloudHarness::startService()
{
    // Reuses the port and environment that start prepared, so start must have run first, and the
    // URL stays the same after a restart. On failure m_service is null.
    m_service = launchService(m_servicePort);
    return m_service != nullptr;
}

// The caller owns the process, and destroying it kills an instance that still runs. Null means
// that it did not start or, when asked to wait, gave no healthy answer.
std::unique_ptr<QProcess> CloudHarness::launchService(int port, bool waitForHealth) const
{
    auto service = std::make_unique<QProcess>();
    QProcessEnvironment environment = m_serviceEnvironment;
    // Only the listening address differs from the first service, so instances share the database,
    // the token secret and the outbox.
    environment.insert(QStringLiteral("TESSALY_CLOUD_LISTEN"), QStringLiteral("127.0.0.1:%1").arg(port));
    service->setProcessEnvironment(environment);
    service->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service->start(servicePath(), {});
    if (!service->waitForStarted())
        return nullptr;
    if (!waitForHealth)
        return service;
    httplib::Client client("127.0.0.1", port);
    // At most 300 tries with 50 ms between them, about 15 seconds plus the time of the requests.
    for (int attempt = 0; attempt < 300; ++attempt) {
        if (auto reply = client.Get("/health"); reply && reply->status == 200)
            return service;
        if (service->state() == QProcess::NotRunning)
            return nullptr;
        QThread::msleep(50);
    }
    return nullptr;
}

int CloudHarness::freeServicePort()
{
    return freePort();
}

qint64 CloudHarness::servicePid() const
{
    return m_service ? m_service->processId() : 0;
}

int CloudHarness::servicePort() const
{
    return m_servicePort;
}

void CloudHarness::stopService()
{
    // Lets the destructor run after a test has already stopped the service.
    if (!m_service)
        return;
    // Asks the process to end and gives it 10 seconds before forcing it, so that a hanging service
    // cannot hold up the tests.
    m_service->terminate();
    if (!m_service->waitForFinished(10000))
        m_service->kill();
    m_service.reset();
}

QString CloudHarness::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_servicePort);
}

QString CloudHarness::databaseUrl() const
{
    return QStringLiteral("postgresql://tessaly_cloud@127.0.0.1:%1/postgres").arg(m_databasePort);
}

QString CloudHarness::adminDatabaseUrl() const
{
    return QStringLiteral("postgresql://tessaly@127.0.0.1:%1/postgres").arg(m_databasePort);
}

QString CloudHarness::publishableKey()
{
    return QStringLiteral("tessaly_publish_test_key_0123456789abcdefghijk");
}

QString CloudHarness::outboxPath() const
{
    return m_root.filePath(QStringLiteral("outbox"));
}

QString CloudHarness::latestCode(const QString &email) const
{
    QDir outbox(outboxPath());
    // Sorted by name in reverse, so the newest message comes first as long as later messages get
    // later names.
    const QStringList messages =
        outbox.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name | QDir::Reversed);
    static const QRegularExpression code(QStringLiteral("code is (\\d{6})"));
    for (const QString &name : messages) {
        QFile file(outbox.filePath(name));
        file.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(file.readAll());
        // The line end is part of the search, so an address that merely begins with the same text
        // does not match.
        if (text.contains(QStringLiteral("To: ") + email + QStringLiteral("\r\n")))
            return code.match(text).captured(1);
    }
    return {};
}

bool CloudHarness::execute(const QString &sql) const
{
    try {
        pqxx::connection connection(adminDatabaseUrl().toStdString());
        pqxx::work work(connection);
        work.exec(sql.toStdString());
        // Without the commit the change would be rolled back when work is destroyed, and the
        // service would not see it.
        work.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace tessaly::test
