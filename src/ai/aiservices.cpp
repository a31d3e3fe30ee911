/*
 * Builds the objects behind the AI features and owns them: the first constructor supplies the
 * keychain store and delegates to the second, which wires the parts together.
 */
#include "ai/aiservices.h"

#include "ai/aiclient.h"
#include "ai/aiprovider.h"
#include "ai/aisettingsstore.h"
#include "ai/aitransport.h"
#include "app/keychaincredentialstore.h"

namespace tessaly {

namespace {

std::unique_ptr<CredentialStore> systemCredentialStore()
{
    QStringList names;
    for (const AiProvider &provider : aiProviders())
        names.append(provider.id);
    return std::make_unique<KeychainCredentialStore>(QStringLiteral("Tessaly"), names);
}

} // namespace

AiServices::AiServices(Database &db, const Preferences &preferences, QObject *parent)
    : AiServices(db, systemCredentialStore(), AiEndpoints::fromPreferences(preferences), parent)
{}

// The member order in the header matters: m_settings and m_client are given references to members
// built before them, and destruction runs in reverse.
AiServices::AiServices(Database &db, std::unique_ptr<CredentialStore> credentials,
                       const AiEndpoints &endpoints, QObject *parent)
    : QObject(parent)
    , m_credentials(std::move(credentials))
    , m_settings(std::make_unique<AiSettingsStore>(db, *m_credentials))
    , m_transport(std::make_unique<AiTransport>(endpoints))
    , m_client(std::make_unique<AiClient>(db, *m_settings, *m_transport))
{}

// Defined here, where the types held by unique_ptr are complete; the header just declares them.
AiServices::~AiServices() = default;

} // namespace tessaly
