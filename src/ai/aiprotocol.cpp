#include "ai/aiprotocol.h"

#include "ai/aimessages.h"
#include "ai/aiprovider.h"

#include <initializer_list>
#include <variant>

namespace tessaly::aiprotocol {

namespace {

bool isOllama(const AiProvider &provider)
{
    return provider.id == kAiOllama;
}

bool isClaude(const AiProvider &provider)
{
    return provider.id == QLatin1String("claude");
}

Record message(const char *role, const QString &content)
{
    return Record{{"role", role}, {"content", toUtf8(content)}};
}

// The value at a path of object fields and array positions, or null.
const Record &at(const Record &value, std::initializer_list<std::variant<const char *, size_t>> path)
{
    static const Record null;
    const Record *current = &value;
    for (const auto &step : path) {
        if (const auto *field = std::get_if<const char *>(&step)) {
            if (!current->is_object() || !current->contains(*field))
                return null;
            current = &(*current)[*field];
        } else {
            const size_t index = std::get<size_t>(step);
            if (!current->is_array() || current->size() <= index)
                return null;
            current = &(*current)[index];
        }
    }
    return *current;
}

QString textOf(const Record &value)
{
    return value.is_string() ? fromUtf8(value.get_ref<const std::string &>()) : QString();
}

} // namespace

Record requestBody(const AiProvider &provider, const QString &systemPrompt, const QString &prompt)
{
    const Record model = toUtf8(provider.model);
    if (isClaude(provider)) {
        return Record{{"model", model},
                      {"max_tokens", 1800},
                      {"system", toUtf8(systemPrompt)},
                      {"messages", Record::array({message("user", prompt)})}};
    }
    const Record messages = Record::array({message("system", systemPrompt), message("user", prompt)});
    if (isOllama(provider))
        return Record{
            {"model", model}, {"stream", false}, {"messages", messages}, {"options", {{"temperature", 0.4}}}};
    return Record{{"model", model}, {"temperature", 0.4}, {"stream", false}, {"messages", messages}};
}

QList<QPair<QByteArray, QByteArray>> requestHeaders(const AiProvider &provider, const QString &trimmedKey)
{
    QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/json"}};
    if (isClaude(provider)) {
        headers.append(qMakePair(QByteArray("x-api-key"), trimmedKey.toUtf8()));
        headers.append(qMakePair(QByteArray("anthropic-version"), QByteArray("2023-06-01")));
    } else if (provider.requiresKey) {
        headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + trimmedKey.toUtf8()));
    }
    return headers;
}

QString replyText(const AiProvider &provider, const Record &reply)
{
    if (isClaude(provider)) {
        const Record &content = at(reply, {"content"});
        if (!content.is_array())
            return {};
        QStringList parts;
        for (const Record &part : content)
            parts.append(textOf(at(part, {"text"})));
        return parts.join(QLatin1Char('\n')).trimmed();
    }
    if (isOllama(provider))
        return textOf(at(reply, {"message", "content"})).trimmed();
    return textOf(at(reply, {"choices", size_t{0}, "message", "content"})).trimmed();
}

QString errorDetail(const QByteArray &body)
{
    const Record parsed = Record::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (!parsed.is_object())
        return QString::fromUtf8(body).trimmed();
    const Record &error = at(parsed, {"error"});
    if (error.is_object()) {
        const QString message = textOf(at(error, {"message"}));
        return message.isEmpty() ? textOf(at(parsed, {"message"})) : message;
    }
    if (error.is_string())
        return textOf(error);
    return textOf(at(parsed, {"message"}));
}

QString statusMessage(int status, const QString &detail)
{
    using namespace aimessages;
    const bool hasDetail = !detail.isEmpty();
    switch (status) {
    case 400:
        return hasDetail ? detail : kBadRequest;
    case 401:
        return kInvalidKey;
    case 402:
        return hasDetail ? kQuotaWithDetail.arg(detail) : kQuota;
    case 403:
        return hasDetail ? kForbiddenWithDetail.arg(detail) : kForbidden;
    case 404:
        return hasDetail ? kNotFoundWithDetail.arg(detail) : kNotFound;
    case 408:
        return kRequestTimeout;
    case 429:
        return hasDetail ? kTooManyWithDetail.arg(detail) : kTooMany;
    default:
        break;
    }
    if (status >= 500)
        return hasDetail ? kServerWithDetail.arg(detail) : kServer;
    return hasDetail ? detail : kHttpFailure.arg(status);
}

QString timeoutMessage(const AiProvider &provider)
{
    return isOllama(provider) ? aimessages::kTimeoutOllama : aimessages::kTimeout;
}

QString unreachableMessage(const AiProvider &provider)
{
    return isOllama(provider) ? aimessages::kUnreachableOllama : aimessages::kUnreachable;
}

QString noContentMessage(const AiProvider &provider)
{
    return isOllama(provider) ? aimessages::kNoContentOllama : aimessages::kNoContent;
}

} // namespace tessaly::aiprotocol
