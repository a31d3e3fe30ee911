#pragma once

#include "loopbackserver.h"
#include "testsupport.h"

#include "ai/aiclient.h"
#include "ai/aisettingsstore.h"
#include "ai/aitransport.h"
#include "app/memorycredentialstore.h"

#include <QObject>

namespace tessaly::test {

// A workspace, in-memory keys and every provider pointed at one loopback server.
class AiTest : public WorkspaceTest
{
protected:
    void SetUp() override;

    // Chooses a provider and gives it a key.
    void choose(const QString &providerId, const QString &key = QStringLiteral("sk-secret-123"));
    AiCallOutcome callAndWait(const QString &prompt, const QString &systemPrompt,
                              const AiCallContext &context = {});
    AiCallOutcome testAndWait(const QString &providerId,
                              const QString &key = QStringLiteral("sk-secret-123"));
    static AiCallOutcome wait(const std::function<void(AiCallback)> &start);
    void pointAllProvidersAt(const QString &baseUrl);

    LoopbackServer m_server;
    MemoryCredentialStore m_credentials;
    AiSettingsStore m_settings{m_db, m_credentials};
    AiTransport m_transport;
    AiClient m_client{m_db, m_settings, m_transport};
    QObject m_receiver;
};

} // namespace tessaly::test
