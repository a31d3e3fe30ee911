/*
 * Backs the tests with a throwaway workspace, paths that refuse writes, event-loop waiting and
 * runs of the command-line program. SetUp pins the shared clock and opens a database in a
 * temporary folder; ViewTest builds the preference services and the Workspace on top, and TearDown
 * takes them apart in reverse. ReadOnlyMedium locks its paths, probes whether the lock is real and
 * unlocks them in its destructor. The path helpers start from the running program's folder, and
 * runCli uses them to find its program.
 */
#include "testsupport.h"

#include "app/i18n.h"
#include "store/clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace tessaly::test {

void WorkspaceTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    setNow(QStringLiteral("2026-03-05T10:00:00.000Z"));
    Clock::setLocalZone(QTimeZone::utc());
    ASSERT_TRUE(m_db.open(pathInTemp(QStringLiteral("TessalyDb.sqlite"))).ok());
}

// The database is closed before m_dir's destructor removes the folder it lies in. The clock is
// static, so it is reset for the next test in the process.
void WorkspaceTest::TearDown()
{
    m_db.close();
    Clock::reset();
}

void ViewTest::SetUp()
{
    WorkspaceTest::SetUp();
    // The translator is shared by the whole process, so TearDown needs the earlier language to put
    // it back.
    m_language = I18n::instance().language();
    I18n::instance().setLanguage(QStringLiteral("en"));
    m_preferenceStore = std::make_unique<PreferenceStore>(pathInTemp(QStringLiteral("preferences.ini")));
    m_preferences = std::make_unique<Preferences>(*m_preferenceStore);
    m_workspace = std::make_unique<Workspace>(
        Workspace{m_db, *m_preferences, m_session, m_events, m_currentBook, m_toasts});
    QObject::connect(&m_toasts, &ToastCenter::toastRequested,
                     [this](const QString &text, ToastKind, int) { m_toastTexts.append(text); });
}

void ViewTest::TearDown()
{
    // Reverse of the building order: the workspace refers to the preferences, and those to their
    // store.
    m_workspace.reset();
    m_preferences.reset();
    m_preferenceStore.reset();
    I18n::instance().setLanguage(m_language);
    WorkspaceTest::TearDown();
}

QString WorkspaceTest::pathInTemp(const QString &name) const
{
    return m_dir.filePath(name);
}

void WorkspaceTest::setNow(const QString &iso)
{
    Clock::setFixedNow(QDateTime::fromString(iso, Qt::ISODateWithMs));
}

namespace {

#ifdef Q_OS_LINUX
// Sets or clears the immutable attribute; an empty answer when it worked.
QString setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    int flags = 0;
    bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Changes one bit of the flags just read, so the file's other attributes stay as they
        // were.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // Read before close(), which may overwrite errno.
    const QString error = ok ? QString() : QString::fromLocal8Bit(std::strerror(errno));
    if (fd >= 0)
        ::close(fd);
    return error;
}
#endif

QFileDevice::Permissions withoutWrite(QFileDevice::Permissions permissions)
{
    return permissions & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup |
                           QFileDevice::WriteOther);
}

QFileDevice::Permissions withWrite(QFileDevice::Permissions permissions)
{
    return permissions | QFileDevice::WriteOwner | QFileDevice::WriteUser;
}

// Whether a write into the folder or to the file still goes through.
bool acceptsWrites(const QString &path)
{
    if (QFileInfo(path).isDir()) {
        QFile probe(path + QStringLiteral("/.write-probe"));
        // NewOnly refuses an existing file, so the probe cannot overwrite or remove something that
        // was there before.
        const bool created = probe.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        if (created)
            probe.remove();
        return created;
    }
    QFile file(path);
    // ReadWrite does not truncate, so asking leaves the file's content alone.
    return file.open(QIODevice::ReadWrite);
}

} // namespace

ReadOnlyMedium::ReadOnlyMedium(const QStringList &paths)
{
    for (const QString &path : paths) {
        m_reason = lock(path);
        if (!m_reason.isEmpty())
            return;
    }
    // A second pass by trial, because a permission change can succeed and still not stop this user
    // from writing. An early return here or above still leaves a complete object, so the
    // destructor unlocks what was locked.
    for (const QString &path : paths) {
        if (acceptsWrites(path)) {
            m_reason = QStringLiteral("%1 still accepts writes").arg(path);
            return;
        }
    }
}

QString ReadOnlyMedium::lock(const QString &path)
{
#ifdef Q_OS_LINUX
    if (::geteuid() == 0) {
        const QString error = setImmutable(path, true);
        if (!error.isEmpty())
            return QStringLiteral("cannot make %1 immutable here (%2)").arg(path, error);
        // Recorded after success, so the destructor touches just the paths that were really
        // changed.
        m_locked.append(path);
        return {};
    }
#endif
    if (!QFile::setPermissions(path, withoutWrite(QFile::permissions(path))))
        return QStringLiteral("cannot take the write permission from %1").arg(path);
    m_locked.append(path);
    return {};
}

// Has to run before the temporary folder is removed, since an immutable file cannot be deleted
// even by root.
ReadOnlyMedium::~ReadOnlyMedium()
{
    for (const QString &path : m_locked) {
#ifdef Q_OS_LINUX
        if (::geteuid() == 0) {
            setImmutable(path, false);
            continue;
        }
#endif
        QFile::setPermissions(path, withWrite(QFile::permissions(path)));
    }
}

::testing::AssertionResult waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    if (QTest::qWaitFor(condition, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not so after " << timeoutMs << " ms";
}

std::string describe(const QString &value)
{
    return '"' + value.toStdString() + '"';
}

std::string describe(const QStringList &values)
{
    // The separator brings the inner quotes and the inner describe() the outer ones: a and b
    // become ["a", "b"].
    return '[' + describe(values.join(QStringLiteral("\", \""))) + ']';
}

QString fixturePath(const QString &relative)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fixtures/") + relative;
}

QString buildPath(const QString &relative)
{
    // cleanPath folds the "..": /b/tests/../src/x becomes /b/src/x.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../") + relative);
}

QString cliPath()
{
    return buildPath(QStringLiteral("src/tessaly-cli"));
}

CliRun runCli(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(cliPath(), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    // Ends the child's standard input, so a command that reads to the end does not wait for more.
    process.closeWriteChannel();
    process.waitForFinished(240000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace tessaly::test
