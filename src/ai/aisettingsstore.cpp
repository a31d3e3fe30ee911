#include "ai/aisettingsstore.h"

#include "ai/aiprovider.h"
#include "app/credentialstore.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/settingstable.h"

namespace tessaly {

namespace {

// Rewrites the record so that the space of the old value, which held a key in clear, is zeroed
// rather than left in the file.
void rewriteWithoutKeys(Database &db, const Record &value)
{
    // A failed rewrite leaves the record as it was; the next load tries again.
    db.zeroingFreedSpace([&] { SettingsTable::writeSetting(db, AiSettings::kSettingsKey, value); });
}

} // namespace

AiSettingsStore::AiSettingsStore(Database &db, CredentialStore &credentials)
    : m_db(db)
    , m_credentials(credentials)
{}

Record AiSettingsStore::recordToStore(const AiSettings &settings, const AiSettings &stored) const
{
    Record record = settings.toRecord();
    for (const AiProviderConfig &config : settings.providers) {
        const QString clear = stored.config(config.provider).apiKey;
        // A key from a restored record stays there until the lasting store holds it: at exit it
        // would otherwise be gone.
        if (!clear.isEmpty() && clear == config.apiKey && !m_credentials.isStoredLastingly(config.provider))
            record["providers"][toUtf8(config.provider)]["apiKey"] = toUtf8(clear);
    }
    return record;
}

AiSettings AiSettingsStore::loadAiSettings()
{
    const AiSettings stored =
        AiSettings::fromRecord(SettingsTable::readValue(m_db, AiSettings::kSettingsKey));
    AiSettings settings = stored;
    bool movable = false;
    for (AiProviderConfig &config : settings.providers) {
        if (!config.apiKey.isEmpty()) {
            m_credentials.setSecret(config.provider, config.apiKey);
            movable = movable || m_credentials.isStoredLastingly(config.provider);
        }
        config.apiKey = m_credentials.secret(config.provider);
    }
    if (movable)
        rewriteWithoutKeys(m_db, recordToStore(settings, stored));
    return settings;
}

StoreResult AiSettingsStore::saveAiSettings(const AiSettings &settings)
{
    const AiSettings stored =
        AiSettings::fromRecord(SettingsTable::readValue(m_db, AiSettings::kSettingsKey));
    for (const AiProviderConfig &config : settings.providers)
        m_credentials.setSecret(config.provider, config.apiKey);
    return SettingsTable::writeSetting(m_db, AiSettings::kSettingsKey, recordToStore(settings, stored));
}

StoreResult AiSettingsStore::recordConnectionTest(const QString &providerId, bool succeeded)
{
    if (!findAiProvider(providerId))
        return {StoreError::InvalidRecord, providerId};
    AiSettings settings = loadAiSettings();
    AiProviderConfig &config = settings.config(providerId);
    config.status = succeeded ? QStringLiteral("success") : QStringLiteral("error");
    config.updatedAt = Clock::nowIso();
    return saveAiSettings(settings);
}

QStringList AiSettingsStore::providersWithKeyInClear() const
{
    const AiSettings stored =
        AiSettings::fromRecord(SettingsTable::readValue(m_db, AiSettings::kSettingsKey));
    QStringList providers;
    for (const AiProviderConfig &config : stored.providers) {
        if (!config.apiKey.isEmpty())
            providers.append(config.provider);
    }
    return providers;
}

AiAvailability AiSettingsStore::getAiAvailability()
{
    return aiAvailability(loadAiSettings());
}

} // namespace tessaly
