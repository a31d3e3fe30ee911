/*
 * Checks the client half of cloud backups without a running service: settings from a file and the
 * environment, JSON values cut out as raw text, backup labels and error messages, and the settings
 * section when unconfigured or signed out. The section tests build a chain by hand, from
 * credential store to client to backup model to widgets, each link made from the one before.
 * Language and clock are shared by the whole process, so tests that depend on them set them first.
 */
#include "app/i18n.h"
#include "app/memorycredentialstore.h"
#include "cloud/cloudbackupmodel.h"
#include "cloud/cloudbackups.h"
#include "cloud/cloudclient.h"
#include "cloud/cloudsettings.h"
#include "cloud/rawjson.h"
#include "cloud/ui/cloudsection.h"
#include "store/clock.h"
#include "testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace tessaly {
namespace {

TEST(CloudSettingsTest, ReadsTheFileAndTheEnvironmentTrimmedAndNeedsBothOverASafeAddress)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("cloud.ini"));
    {
        // QSettings writes its values out at the latest when it is destroyed, so this block has to
        // close before load opens the same file.
        QSettings file(ini, QSettings::IniFormat);
        file.setValue(QStringLiteral("url"), QStringLiteral("  https://cloud.example.com/  "));
        file.setValue(QStringLiteral("publishableKey"), QStringLiteral(" key-from-file "));
    }
    QProcessEnvironment environment;
    // An empty environment instead of the system's, so variables set on the computer running the
    // test cannot change the result.
    const CloudSettings fromFile = CloudSettings::load(ini, environment);
    EXPECT_EQ(fromFile.url, QStringLiteral("https://cloud.example.com"));
    EXPECT_EQ(fromFile.publishableKey, QStringLiteral("key-from-file"));
    EXPECT_TRUE(fromFile.isConfigured());

    // Both sources now hold a key and the environment wins; its trailing newline is trimmed like
    // the spaces in the file.
    environment.insert(CloudSettings::keyVariable, QStringLiteral(" key-from-environment\n"));
    EXPECT_EQ(CloudSettings::load(ini, environment).publishableKey, QStringLiteral("key-from-environment"));
    EXPECT_FALSE(CloudSettings::load(dir.filePath(QStringLiteral("none.ini")), {}).isConfigured());

    struct Case
    {
        const char *url;
        const char *key;
        bool configured;
    };
    for (const Case &c :
         {Case{"https://cloud.example.com", "", false}, Case{"", "k", false},
          Case{"http://cloud.example.com", "k", false}, Case{"http://127.0.0.1:8787", "k", true},
          Case{"http://localhost:8787", "k", true}, Case{"ftp://cloud.example.com", "k", false}})
        EXPECT_EQ((CloudSettings{QString::fromLatin1(c.url), QString::fromLatin1(c.key)}.isConfigured()),
                  c.configured)
            << c.url;
}

TEST(RawJsonTest, SlicesValuesExactlyAsWritten)
{
    // Quotes, braces and brackets inside strings must not count as structure: the id holds an
    // escaped quote and a brace, one array element is the text ]}, and the last string is an
    // escaped backslash, so the quote after it really closes.
    const QByteArray rows =
        R"( [ {"id":"a\"}","payload_json" : {"x":[1,"]}",{"y":"\\"}]} ,"label":"z"}, {"id":"b"} ])";
    const auto row = firstArrayElement(rows);
    ASSERT_TRUE(row);
    EXPECT_EQ(objectMember(*row, "payload_json")->toByteArray(), QByteArray(R"({"x":[1,"]}",{"y":"\\"}]})"));
    // A string keeps its quotes, because the raw text is returned and not the decoded value.
    EXPECT_EQ(objectMember(*row, "label")->toByteArray(), QByteArray(R"("z")"));
    EXPECT_EQ(objectMember(R"({"version":1,"tables":{}})", "version")->toByteArray(), QByteArray("1"));
    EXPECT_FALSE(objectMember(*row, "missing"));
    EXPECT_FALSE(firstArrayElement("[]"));
    // Text that breaks off gives nothing instead of a shortened value, here once within a string
    // and once before the value's own closing brace.
    EXPECT_FALSE(firstArrayElement(R"([{"a":"never closed)"));
    EXPECT_FALSE(objectMember(R"({"payload_json":{"a":1)", "payload_json"));
}

TEST(CloudBackupModelTest, LabelsAndTimesInEachLanguage)
{
    // With the zone fixed to UTC, 14:05Z reads as 14:05 or 2:05 PM on any computer; the reset at
    // the end keeps the zone from reaching other tests.
    Clock::setLocalZone(QTimeZone::utc());
    const QDateTime moment = QDateTime::fromString(QStringLiteral("2026-03-05T14:05:00Z"), Qt::ISODate);
    EXPECT_EQ(CloudBackupModel::backupLabel(moment, QStringLiteral("en")),
              QStringLiteral("Workspace backup Mar 5, 2026, 2:05 PM"));
    EXPECT_EQ(CloudBackupModel::formatMoment(moment, QStringLiteral("zh-TW")),
              QStringLiteral("2026年3月5日 下午2:05"));
    EXPECT_EQ(CloudBackupModel::formatMoment(moment, QStringLiteral("zh-CN")),
              QStringLiteral("2026年3月5日 14:05"));
    Clock::reset();
}

TEST(CloudBackupModelTest, FailureMessages)
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(CloudBackupModel::failureText(CloudError::notSignedIn), QStringLiteral("Signed out"));
    EXPECT_TRUE(
        CloudBackupModel::failureText(CloudError::notConfigured)
            .startsWith(translate(QStringLiteral("settings.cloud.notConfigured")) + QLatin1Char(' ')));
    // A message that is not one of the known codes passes through as it is, and an empty one
    // becomes the general text.
    EXPECT_EQ(CloudBackupModel::failureText(QStringLiteral("Token has expired or is invalid")),
              QStringLiteral("Token has expired or is invalid"));
    EXPECT_EQ(CloudBackupModel::failureText({}), QStringLiteral("Something went wrong"));
    EXPECT_EQ(CloudBackups::summariesOf(
                  R"([{"id":"1","label":"L","version":1,"created_at":"2026-03-05T10:00:00.5+00:00"}])")
                  .first()
                  .exportedAt,
              QDateTime::fromString(QStringLiteral("2026-03-05T10:00:00.500Z"), Qt::ISODateWithMs))
        << "no exportedAt: the creation time";
}

class CloudSectionTest : public test::WorkspaceTest
{
};

TEST_F(CloudSectionTest, WithoutConfigurationOnlyTheNoticeAndNoButton)
{
    // A null client is how the model learns that the cloud is not configured.
    CloudBackupModel model(m_db, nullptr);
    CloudSection section(model);
    section.show();
    EXPECT_TRUE(section.findChildren<QPushButton *>().isEmpty());
    const auto notice = section.findChild<QLabel *>(QStringLiteral("cloudNotConfigured"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text(), translate(QStringLiteral("settings.cloud.notConfigured")));
}

TEST_F(CloudSectionTest, SignedOutTheBackupButtonsAreDisabledAndTheListEmpty)
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    MemoryCredentialStore store;
    CloudClient client(CloudSettings{QStringLiteral("http://127.0.0.1:9"), QStringLiteral("key")}, store);
    CloudBackupModel model(m_db, &client);
    CloudSection section(model);
    // Qt reports a child as visible only while its window is shown, so without this the visibility
    // checks below would prove nothing.
    section.show();
    EXPECT_FALSE(section.findChild<QPushButton *>(QStringLiteral("cloudBackUp"))->isEnabled());
    EXPECT_TRUE(model.backups().isEmpty());
    EXPECT_TRUE(section.findChild<QLabel *>(QStringLiteral("cloudEmpty"))->isVisible());
    EXPECT_EQ(section.findChild<QLabel *>(QStringLiteral("cloudAccount"))->text(),
              QStringLiteral("Signed out"));
    EXPECT_FALSE(section.findChild<QLineEdit *>(QStringLiteral("cloudCode"))->isVisible());
}

// Without a browser the sign-in could never come back: the author is told at once.
TEST_F(CloudSectionTest, GoogleSignInWithoutABrowserSaysSo)
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    MemoryCredentialStore store;
    CloudClient client(CloudSettings{QStringLiteral("http://127.0.0.1:9"), QStringLiteral("key")}, store);
    client.setBrowser([](const QUrl &) { return false; });
    CloudBackupModel model(m_db, &client);
    // The toast is counted right after the call, without running the event loop, so it has to be
    // emitted before signInWithGoogle returns.
    QSignalSpy toasts(&model, &CloudBackupModel::toastRequested);
    model.signInWithGoogle();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.first().at(0).toString(), translate(QStringLiteral("settings.cloud.browserNotOpened")));
    EXPECT_EQ(toasts.first().at(1).value<ToastKind>(), ToastKind::Warning);
    EXPECT_FALSE(model.isRunning(CloudBackupModel::Operation::Google));
}

} // namespace
} // namespace tessaly
