#include "ai/aisettingsstore.h"

#include "ai/aiprovider.h"
#include "ai/credentialstore.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/settingstable.h"

#include <sqlite3.h>

namespace tessaly {

namespace {

// Rewrites the record so that the space of the old value, which held a key in clear, is zeroed
// rather than left in the file.
void rewriteWithoutKeys(Database &db, const AiSettings &settings)
{
    sqlite3_exec(db.handle(), "PRAGMA secure_delete = ON", nullptr, nullptr, nullptr);
    // A failed rewrite leaves the record as it was; the next load tries again.
    SettingsTable::writeSetting(db, AiSettings::kSettingsKey, settings.toRecord());
    sqlite3_exec(db.handle(), "PRAGMA secure_delete = FAST", nullptr, nullptr, nullptr);
}

} // namespace

AiSettingsStore::AiSettingsStore(Database &db, CredentialStore &credentials)
    : m_db(db)
    , m_credentials(credentials)
{}

AiSettings AiSettingsStore::loadAiSettings()
{
    AiSettings settings = AiSettings::fromRecord(SettingsTable::readValue(m_db, AiSettings::kSettingsKey));
    bool holdsClearKey = false;
    for (AiProviderConfig &config : settings.providers) {
        if (!config.apiKey.isEmpty()) {
            m_credentials.setSecret(config.provider, config.apiKey);
            holdsClearKey = true;
        }
        config.apiKey = m_credentials.secret(config.provider);
    }
    if (holdsClearKey)
        rewriteWithoutKeys(m_db, settings);
    return settings;
}

StoreResult AiSettingsStore::saveAiSettings(const AiSettings &settings)
{
    for (const AiProviderConfig &config : settings.providers)
        m_credentials.setSecret(config.provider, config.apiKey);
    return SettingsTable::writeSetting(m_db, AiSettings::kSettingsKey, settings.toRecord());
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

AiAvailability AiSettingsStore::getAiAvailability()
{
    return aiAvailability(loadAiSettings());
}

} // namespace tessaly
