#include "deferredbackend.h"
#include "testsupport.h"

#include "ai/aiprovider.h"
#include "ai/aisettingsstore.h"
#include "app/keychaincredentialstore.h"
#include "app/memorycredentialstore.h"
#include "store/schema.h"
#include "store/settingstable.h"

#include "ai/aiendpoints.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

#include <sqlite3.h>

namespace tessaly::test {
namespace {

class AiSettingsTest : public WorkspaceTest
{
protected:
    void storeValue(const std::string &json)
    {
        ASSERT_TRUE(m_db.put(
            QStringLiteral("settings"),
            Record{{"key", "ai.settings"}, {"value", json}, {"updatedAt", "2026-01-01T00:00:00.000Z"}}));
    }
    Record storedValue() const { return SettingsTable::readValue(m_db, AiSettings::kSettingsKey); }

    // Every byte the workspace keeps on disk, WAL included.
    QByteArray databaseBytes()
    {
        QByteArray bytes;
        for (const QFileInfo &file :
             QDir(m_dir.path()).entryInfoList({QStringLiteral("TessalyDb*")}, QDir::Files)) {
            QFile f(file.filePath());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            bytes += f.readAll();
        }
        return bytes;
    }
    // What a backup document holds: every record of every table.
    std::string dumpOfAllTables() const
    {
        Record tables = Record::object();
        for (const TableSchema &table : Schema::tables())
            tables[toUtf8(table.name)] = m_db.all(table.name);
        return tables.dump();
    }

    // A store over a lasting keyring whose answers wait for keyring->answer().
    std::unique_ptr<KeychainCredentialStore> keyringStore(DeferredBackend *&keyring) const
    {
        auto backend = std::make_unique<DeferredBackend>();
        keyring = backend.get();
        QStringList names;
        for (const AiProvider &provider : aiProviders())
            names.append(provider.id);
        return std::make_unique<KeychainCredentialStore>(std::move(backend), names);
    }

    MemoryCredentialStore m_credentials;
    AiSettingsStore m_store{m_db, m_credentials};
};

TEST_F(AiSettingsTest, NoRecordGivesDefaults)
{
    const AiSettings settings = m_store.loadAiSettings();
    EXPECT_EQ(settings.selectedProvider, kAiNone);
    ASSERT_EQ(settings.providers.size(), 5u);
    EXPECT_EQ(settings.providers[0].provider, kAiOllama);
    for (const AiProviderConfig &config : settings.providers) {
        EXPECT_TRUE(config.apiKey.isEmpty());
        EXPECT_EQ(config.status, QStringLiteral("idle"));
        EXPECT_FALSE(config.updatedAt);
    }
    EXPECT_EQ(configuredProviderCount(settings), 1);
    const AiAvailability availability = m_store.getAiAvailability();
    EXPECT_FALSE(availability.enabled);
    EXPECT_FALSE(availability.ready);
    EXPECT_EQ(availability.label, QStringLiteral("AI"));
    EXPECT_FALSE(m_db.get(QStringLiteral("settings"), AiSettings::kSettingsKey))
        << "loading must not create it";
}

TEST_F(AiSettingsTest, UnknownProviderAndUnreadableValueLoadAsNone)
{
    storeValue(R"({"selectedProvider":"gemini"})");
    EXPECT_EQ(m_store.loadAiSettings().selectedProvider, kAiNone);
    storeValue("{not json");
    EXPECT_EQ(m_store.loadAiSettings().selectedProvider, kAiNone);
}

TEST_F(AiSettingsTest, StoredEntryReplacesItsDefaultWholeOthersKeepDefaults)
{
    storeValue(R"({"selectedProvider":"claude","providers":{"claude":{"provider":"claude","apiKey":"",
        "status":"error","updatedAt":"2026-02-01T08:00:00.000Z"}}})");
    const AiSettings settings = m_store.loadAiSettings();
    EXPECT_EQ(settings.selectedProvider, QStringLiteral("claude"));
    EXPECT_EQ(settings.config(QStringLiteral("claude")).status, QStringLiteral("error"));
    EXPECT_EQ(settings.config(QStringLiteral("claude")).updatedAt,
              QStringLiteral("2026-02-01T08:00:00.000Z"));
    EXPECT_EQ(settings.config(QStringLiteral("grok")).status, QStringLiteral("idle"));
    EXPECT_EQ(settings.providers.size(), 5u);
}

TEST_F(AiSettingsTest, SavedKeyRestsOnlyInTheCredentialStore)
{
    const QString key = QStringLiteral("sk-ant-very-secret-4242");
    AiSettings settings = m_store.loadAiSettings();
    settings.selectedProvider = QStringLiteral("claude");
    settings.config(QStringLiteral("claude")).apiKey = key;
    ASSERT_TRUE(m_store.saveAiSettings(settings));

    EXPECT_EQ(m_credentials.secret(QStringLiteral("claude")), key);
    EXPECT_EQ(storedValue()["providers"]["claude"]["apiKey"], "");
    EXPECT_EQ(m_store.loadAiSettings().config(QStringLiteral("claude")).apiKey, key);
    EXPECT_THAT(dumpOfAllTables(), ::testing::Not(::testing::HasSubstr(toUtf8(key))));
    m_db.close();
    EXPECT_FALSE(databaseBytes().contains(key.toUtf8()));
}

TEST_F(AiSettingsTest, ClearKeyInTheRecordMovesToTheCredentialStore)
{
    const std::string key = "sk-openai-from-an-old-backup";
    // Neighbours on the same page, so the old value's space is not simply cut off the end.
    ASSERT_TRUE(SettingsTable::writeSetting(m_db, QStringLiteral("a.first"), 1));
    storeValue(R"({"selectedProvider":"openai","providers":{"openai":{"provider":"openai","apiKey":")" + key +
               R"(","status":"success","updatedAt":null}}})");
    ASSERT_TRUE(SettingsTable::writeSetting(m_db, QStringLiteral("zz.last"), 2));
    DeferredBackend *keyring = nullptr;
    const auto credentials = keyringStore(keyring);
    AiSettingsStore store(m_db, *credentials);

    // Until the keyring has confirmed the write, the record is the key's only lasting home.
    EXPECT_EQ(store.loadAiSettings().config(QStringLiteral("openai")).apiKey, fromUtf8(key));
    EXPECT_EQ(storedValue()["providers"]["openai"]["apiKey"], key);
    keyring->answer();
    const AiSettings settings = store.loadAiSettings();

    EXPECT_EQ(keyring->held.value(QStringLiteral("openai")), fromUtf8(key));
    EXPECT_EQ(settings.config(QStringLiteral("openai")).apiKey, fromUtf8(key));
    EXPECT_EQ(settings.config(QStringLiteral("openai")).status, QStringLiteral("success"));
    EXPECT_EQ(storedValue()["providers"]["openai"]["apiKey"], "");
    EXPECT_EQ(storedValue()["selectedProvider"], "openai");
    // Once the record is rewritten, checkpointing drops the old page images as well.
    ASSERT_EQ(sqlite3_wal_checkpoint_v2(m_db.handle(), nullptr, 2 /* FULL */, nullptr, nullptr), 0);
    m_db.close();
    EXPECT_FALSE(databaseBytes().contains(QByteArray::fromStdString(key)));
}

// Without a lasting store (none on the system, or the keyring failing), moving the key out of the
// record would lose it at exit; saving other settings keeps it there too.
TEST_F(AiSettingsTest, ClearKeyStaysInTheRecordWithoutALastingStore)
{
    const std::string key = "sk-kept-in-the-record";
    storeValue(R"({"selectedProvider":"openai","providers":{"openai":{"apiKey":")" + key + R"("}}})");
    DeferredBackend *keyring = nullptr;
    const auto failing = keyringStore(keyring);
    keyring->unavailable = true;
    AiSettingsStore overFailingKeyring(m_db, *failing);
    for (AiSettingsStore *store : {&m_store, &overFailingKeyring}) {
        AiSettings settings = store->loadAiSettings();
        keyring->answer();
        settings = store->loadAiSettings();
        EXPECT_EQ(settings.config(QStringLiteral("openai")).apiKey, fromUtf8(key));
        settings.selectedProvider = QStringLiteral("claude");
        ASSERT_TRUE(store->saveAiSettings(settings));
        EXPECT_EQ(storedValue()["providers"]["openai"]["apiKey"], key);
        EXPECT_EQ(storedValue()["selectedProvider"], "claude");
    }
}

// A change in the AI section before the keyring has answered its first reads.
TEST_F(AiSettingsTest, ChangeBeforeTheKeyringAnswersKeepsEveryKey)
{
    DeferredBackend *keyring = nullptr;
    const auto credentials = keyringStore(keyring);
    keyring->held = {{QStringLiteral("openai"), QStringLiteral("sk-stored-openai")},
                     {QStringLiteral("deepseek"), QStringLiteral("sk-stored-deepseek")}};
    AiSettingsStore store(m_db, *credentials);

    AiSettings settings = store.loadAiSettings();
    settings.selectedProvider = QStringLiteral("claude");
    settings.config(QStringLiteral("claude")).apiKey = QStringLiteral("sk-typed-now");
    settings.config(QStringLiteral("deepseek")).apiKey = QStringLiteral("sk-typed-deepseek");
    ASSERT_TRUE(store.saveAiSettings(settings));
    keyring->answer();

    settings = store.loadAiSettings();
    EXPECT_EQ(settings.config(QStringLiteral("openai")).apiKey, QStringLiteral("sk-stored-openai"));
    EXPECT_EQ(settings.config(QStringLiteral("claude")).apiKey, QStringLiteral("sk-typed-now"));
    EXPECT_EQ(settings.config(QStringLiteral("deepseek")).apiKey, QStringLiteral("sk-typed-deepseek"));
    EXPECT_EQ(keyring->held.value(QStringLiteral("claude")), QStringLiteral("sk-typed-now"));
    EXPECT_EQ(keyring->held.value(QStringLiteral("deepseek")), QStringLiteral("sk-typed-deepseek"));
    EXPECT_EQ(keyring->held.value(QStringLiteral("openai")), QStringLiteral("sk-stored-openai"));
}

TEST_F(AiSettingsTest, ConnectionTestKeepsWhatChangedMeanwhile)
{
    AiSettings settings = m_store.loadAiSettings();
    settings.config(QStringLiteral("grok")).apiKey = QStringLiteral("xai-old");
    ASSERT_TRUE(m_store.saveAiSettings(settings));
    // While the test runs the author edits the key and picks a provider.
    settings.config(QStringLiteral("grok")).apiKey = QStringLiteral("xai-new");
    settings.selectedProvider = QStringLiteral("grok");
    ASSERT_TRUE(m_store.saveAiSettings(settings));

    ASSERT_TRUE(m_store.recordConnectionTest(QStringLiteral("grok"), false));

    const AiSettings after = m_store.loadAiSettings();
    EXPECT_EQ(after.selectedProvider, QStringLiteral("grok"));
    EXPECT_EQ(after.config(QStringLiteral("grok")).apiKey, QStringLiteral("xai-new"));
    EXPECT_EQ(after.config(QStringLiteral("grok")).status, QStringLiteral("error"));
    EXPECT_EQ(after.config(QStringLiteral("grok")).updatedAt, QStringLiteral("2026-03-05T10:00:00.000Z"));
}

struct BadgeCase
{
    const char *provider;
    const char *key;
    const char *status;
    AiStatusBadge expected;
};

class AiBadgeTest : public ::testing::TestWithParam<BadgeCase>
{
};

TEST_P(AiBadgeTest, FirstRuleThatAppliesWins)
{
    const BadgeCase &c = GetParam();
    AiProviderConfig config{
        QString::fromUtf8(c.provider), QString::fromUtf8(c.key), QString::fromUtf8(c.status), {}};
    EXPECT_EQ(aiStatusBadge(*findAiProvider(config.provider), config), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Badges, AiBadgeTest,
                         ::testing::Values(BadgeCase{"ollama", "", "idle", AiStatusBadge::Local},
                                           BadgeCase{"ollama", "", "error", AiStatusBadge::Failed},
                                           BadgeCase{"claude", "   ", "success", AiStatusBadge::NotSet},
                                           BadgeCase{"claude", "k", "success", AiStatusBadge::Connected},
                                           BadgeCase{"openai", "k", "error", AiStatusBadge::Failed},
                                           BadgeCase{"grok", "k", "idle", AiStatusBadge::Saved}));

TEST(AiAvailabilityTest, KeyOfSpacesIsNotReadyOllamaAlwaysIs)
{
    AiSettings settings = AiSettings::defaults();
    settings.selectedProvider = QStringLiteral("deepseek");
    settings.config(QStringLiteral("deepseek")).apiKey = QStringLiteral("  ");
    const AiAvailability deepseek = aiAvailability(settings);
    EXPECT_TRUE(deepseek.enabled);
    EXPECT_FALSE(deepseek.ready);
    EXPECT_EQ(deepseek.label, QStringLiteral("DeepSeek"));
    EXPECT_EQ(configuredProviderCount(settings), 1);

    settings.selectedProvider = kAiOllama;
    EXPECT_TRUE(aiAvailability(settings).ready);
}

TEST(AiEndpointsTest, KeysNeverTravelInClearTextOffThisMachine)
{
    EXPECT_TRUE(AiEndpoints::isAcceptedBaseUrl(QUrl(QStringLiteral("https://api.example.org"))));
    EXPECT_TRUE(AiEndpoints::isAcceptedBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:8080"))));
    EXPECT_TRUE(AiEndpoints::isAcceptedBaseUrl(QUrl(QStringLiteral("http://[::1]:8080"))));
    EXPECT_FALSE(AiEndpoints::isAcceptedBaseUrl(QUrl(QStringLiteral("http://api.example.org"))));
    EXPECT_FALSE(AiEndpoints::isAcceptedBaseUrl(QUrl(QStringLiteral("ftp://127.0.0.1"))));
    EXPECT_FALSE(AiEndpoints::isAcceptedBaseUrl(QUrl(QStringLiteral("https://user:pw@api.example.org"))));

    AiEndpoints endpoints;
    endpoints.setBaseUrl(QStringLiteral("openai"), QUrl(QStringLiteral("http://10.0.0.5")));
    EXPECT_EQ(endpoints.url(*findAiProvider(QStringLiteral("openai"))),
              QUrl(QStringLiteral("https://api.openai.com/v1/chat/completions")));
    EXPECT_EQ(endpoints.url(*findAiProvider(kAiOllama)),
              QUrl(QStringLiteral("http://127.0.0.1:11434/api/chat")));
}

} // namespace
} // namespace tessaly::test
