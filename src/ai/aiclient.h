#pragma once

#include "ai/aicallresult.h"

#include <QObject>

namespace tessaly {

class AiSettingsStore;
class AiTransport;
class Database;

// The one AI call every feature uses. Holds no state between calls: the settings and the reference
// notes are read afresh for every request.
class AiClient final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AiClient)

public:
    AiClient(Database &db, AiSettingsStore &settings, AiTransport &transport, QObject *parent = nullptr);

    // The prompt is the user message, the system prompt the system instruction, extended with the
    // best-matching reference notes. The callback always runs later, never inside this call, and
    // only while receiver (not null) exists. A request longer than the provider takes in fails
    // without being sent.
    void callAi(const QString &prompt, const QString &systemPrompt, const AiCallContext &context,
                QObject *receiver, AiCallback callback);
    // Sends the fixed test prompt to one provider with the given key; no settings, no references.
    void testAiConnection(const QString &providerId, const QString &key, QObject *receiver,
                          AiCallback callback);

private:
    Database &m_db;
    AiSettingsStore &m_settings;
    AiTransport &m_transport;
};

} // namespace tessaly
