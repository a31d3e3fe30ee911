#pragma once

#include "ai/aiendpoints.h"

#include <QObject>

#include <memory>

namespace tessaly {

class AiClient;
class AiSettingsStore;
class AiTransport;
class CredentialStore;
class Database;
class Preferences;

// The AI objects wired together, created once by the application: the credential store, the
// settings, the transport and the client that features call.
class AiServices final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AiServices)

public:
    // Keys in the system credential store; provider hosts from the local preferences.
    AiServices(Database &db, const Preferences &preferences, QObject *parent = nullptr);
    AiServices(Database &db, std::unique_ptr<CredentialStore> credentials, const AiEndpoints &endpoints,
               QObject *parent = nullptr);
    ~AiServices() override;

    CredentialStore &credentials() { return *m_credentials; }
    AiSettingsStore &settings() { return *m_settings; }
    AiTransport &transport() { return *m_transport; }
    AiClient &client() { return *m_client; }

private:
    std::unique_ptr<CredentialStore> m_credentials;
    std::unique_ptr<AiSettingsStore> m_settings;
    std::unique_ptr<AiTransport> m_transport;
    std::unique_ptr<AiClient> m_client;
};

} // namespace tessaly
