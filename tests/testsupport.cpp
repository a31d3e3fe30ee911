#include "testsupport.h"

#include "app/i18n.h"
#include "store/clock.h"

#include <QProcess>

namespace tessaly::test {

void WorkspaceTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    setNow(QStringLiteral("2026-03-05T10:00:00.000Z"));
    Clock::setLocalZone(QTimeZone::utc());
    ASSERT_TRUE(m_db.open(pathInTemp(QStringLiteral("TessalyDb.sqlite"))).ok());
}

void WorkspaceTest::TearDown()
{
    m_db.close();
    Clock::reset();
}

void ViewTest::SetUp()
{
    WorkspaceTest::SetUp();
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

QString cliPath()
{
    return QStringLiteral(TESSALY_BINARY_DIR "/src/tessaly-cli");
}

CliRun runCli(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(cliPath(), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(240000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace tessaly::test
