#include "ai/aiclient.h"

#include "ai/aimessages.h"
#include "ai/aiprovider.h"
#include "ai/aireferences.h"
#include "ai/aisettingsstore.h"
#include "ai/aitransport.h"

#include <QPointer>

namespace tessaly {

namespace {

void failLater(QObject *receiver, const AiCallback &callback, const QString &message)
{
    Q_ASSERT(receiver);
    QMetaObject::invokeMethod(
        receiver, [callback, message] { callback(AiCallOutcome::failure(message)); }, Qt::QueuedConnection);
}

} // namespace

AiClient::AiClient(Database &db, AiSettingsStore &settings, AiTransport &transport, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_settings(settings)
    , m_transport(transport)
{}

void AiClient::callAi(const QString &prompt, const QString &systemPrompt, const AiCallContext &context,
                      QObject *receiver, AiCallback callback)
{
    const AiSettings settings = m_settings.loadAiSettings();
    const AiProvider *provider = findAiProvider(settings.selectedProvider);
    if (!provider) {
        failLater(receiver, callback, aimessages::kDisabled);
        return;
    }
    const QString key = settings.config(provider->id).trimmedKey();
    if (provider->requiresKey && key.isEmpty()) {
        failLater(receiver, callback, aimessages::kKeyMissing);
        return;
    }
    std::vector<Record> references =
        rankAiReferences(m_db, context.chapterContent.value_or(prompt), context.bookId);
    const QString system = withReferenceBlock(systemPrompt, formatReferenceBlock(references));
    // A request the model cannot take in would fail only after a long upload, or be cut short.
    if (const qsizetype tokens = estimatedTokens(prompt) + estimatedTokens(system);
        !fitsContext(*provider, tokens)) {
        failLater(receiver, callback,
                  aimessages::kTooLong.arg(tokens).arg(provider->displayName).arg(provider->contextTokens));
        return;
    }
    m_transport.send(
        *provider, key, prompt, system, receiver,
        [references = std::move(references), callback = std::move(callback)](AiCallOutcome outcome) {
            if (outcome.result)
                outcome.result->referencesUsed = references;
            callback(outcome);
        });
}

void AiClient::testAiConnection(const QString &providerId, const QString &key, QObject *receiver,
                                AiCallback callback)
{
    const AiProvider *provider = findAiProvider(providerId);
    if (!provider) {
        failLater(receiver, callback, aimessages::kDisabled);
        return;
    }
    m_transport.send(*provider, key.trimmed(), aimessages::kTestPrompt, aimessages::kTestSystemPrompt,
                     receiver, std::move(callback));
}

} // namespace tessaly
