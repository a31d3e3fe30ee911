#pragma once

#include "ai/aisettings.h"
#include "store/storeresult.h"

namespace tessaly {

class CredentialStore;
class Database;

// Loads and saves the AI settings: the record "ai.settings" in the workspace, the keys in the
// credential store (one entry per provider id).
class AiSettingsStore final
{
public:
    AiSettingsStore(Database &db, CredentialStore &credentials);

    // The stored settings over the defaults, keys filled from the credential store. A stored record
    // that still holds a key in clear moves it to the credential store and is rewritten without it
    // once the lasting store has confirmed it holds the key (a later load, after its changed()).
    AiSettings loadAiSettings();
    // Keys to the credential store, the record with every key empty (but a clear key not yet held
    // by the lasting store) and updatedAt = now.
    StoreResult saveAiSettings(const AiSettings &settings);
    // Records the outcome of a connection test on the settings as they stand now, so that a key or
    // choice changed while the test ran is kept.
    StoreResult recordConnectionTest(const QString &providerId, bool succeeded);
    AiAvailability getAiAvailability();
    // The providers whose key still rests in clear in the workspace record (restored from an older
    // backup and not yet taken by a lasting store), in provider order.
    QStringList providersWithKeyInClear() const;

    CredentialStore &credentials() { return m_credentials; }

private:
    Record recordToStore(const AiSettings &settings, const AiSettings &stored) const;

    Database &m_db;
    CredentialStore &m_credentials;
};

} // namespace tessaly
