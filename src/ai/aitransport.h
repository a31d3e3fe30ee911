#pragma once

#include "ai/aicallresult.h"
#include "ai/aiendpoints.h"

#include <QObject>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

namespace tessaly {

struct AiProvider;

// Calls a provider directly over HTTP(S). Requests are asynchronous and independent: each has its
// own time limit and its own cancellation. Redirects are never followed, so a key reaches only the
// host its provider is configured with.
class AiTransport final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AiTransport)

public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{15000};

    explicit AiTransport(AiEndpoints endpoints = {}, QObject *parent = nullptr);

    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    void setEndpoints(const AiEndpoints &endpoints) { m_endpoints = endpoints; }

    // Sends one request. The callback runs later on this thread, unless receiver is gone by then.
    void send(const AiProvider &provider, const QString &trimmedKey, const QString &prompt,
              const QString &systemPrompt, QObject *receiver, AiCallback callback);

private:
    AiCallOutcome outcomeOf(const AiProvider &provider, QNetworkReply *reply, bool timedOut) const;

    QNetworkAccessManager *m_network;
    AiEndpoints m_endpoints;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
};

} // namespace tessaly
