/*
 * Posts one prompt to a provider and turns whatever comes back into a single outcome for the
 * callback. Every request has its own reply and timer, and a shared flag tells a timeout from
 * other failures. When the reply finishes, the outcome is worked out, the key is masked in its
 * error text, and the callback runs if its receiver still exists.
 */
#include "ai/aitransport.h"

#include "ai/aiprotocol.h"
#include "ai/aiprovider.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace tessaly {

namespace {

// A provider's message may quote what it was sent; the key must never reach the author's screen.
QString withoutKey(QString message, const QString &key)
{
    // An empty search string would match between the characters and scatter asterisks through the
    // message.
    if (!key.isEmpty())
        message.replace(key, QStringLiteral("***"));
    return message;
}

} // namespace

AiTransport::AiTransport(AiEndpoints endpoints, QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_endpoints(std::move(endpoints))
{
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void AiTransport::send(const AiProvider &provider, const QString &trimmedKey, const QString &prompt,
                       const QString &systemPrompt, QObject *receiver, AiCallback callback)
{
    QNetworkRequest request(m_endpoints.url(provider));
    for (const auto &[name, value] : aiprotocol::requestHeaders(provider, trimmedKey))
        request.setRawHeader(name, value);
    // Each prompt must reach the provider, and answers stay out of any network cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    const Record body = aiprotocol::requestBody(provider, systemPrompt, prompt);
    QNetworkReply *reply = m_network->post(request, QByteArray::fromStdString(serializeRecord(body)));

    auto timedOut = std::make_shared<bool>(false);
    // The reply owns the timer, so both go together.
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    // The flag must be set before abort(), which emits finished() at once and so runs the handler
    // below that reads it.
    connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    timer->start(m_timeout);

    QPointer<QObject> guard(receiver);
    // The provider is captured by reference and must outlive the request, as the entries of the
    // fixed table do. With the transport as context, its destruction also drops the callback.
    connect(reply, &QNetworkReply::finished, this,
            [this, &provider, trimmedKey, reply, timer, timedOut, guard, callback = std::move(callback)] {
                timer->stop();
                AiCallOutcome outcome = outcomeOf(provider, reply, *timedOut);
                outcome.error = withoutKey(outcome.error, trimmedKey);
                // The reply is still emitting its signal here, so deletion has to wait for the
                // event loop.
                reply->deleteLater();
                if (guard)
                    callback(outcome);
            });
}

AiCallOutcome AiTransport::outcomeOf(const AiProvider &provider, QNetworkReply *reply, bool timedOut) const
{
    // This comes first because an aborted reply may already carry a status code if its headers had
    // arrived.
    if (timedOut)
        return AiCallOutcome::failure(aiprotocol::timeoutMessage(provider));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status code means no HTTP answer came, as with a refused connection.
    if (!status.isValid())
        return AiCallOutcome::failure(aiprotocol::unreachableMessage(provider));
    const QByteArray body = reply->readAll();
    const int code = status.toInt();
    // Redirects are not followed, so a 302 ends here as a failure.
    if (code < 200 || code > 299)
        return AiCallOutcome::failure(aiprotocol::statusMessage(code, aiprotocol::errorDetail(body)));
    // With exceptions turned off, malformed JSON gives a discarded value instead of throwing.
    Record raw = Record::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    const QString text = aiprotocol::replyText(provider, raw);
    if (text.isEmpty())
        return AiCallOutcome::failure(aiprotocol::noContentMessage(provider));
    return {AiCallResult{provider.id, provider.model, text, std::move(raw), {}}, {}};
}

} // namespace tessaly
