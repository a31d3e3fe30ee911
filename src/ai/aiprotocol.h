#pragma once

#include "store/record.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace tessaly {

struct AiProvider;

// The wire format of the five providers: pure functions the client and its tests share.
namespace aiprotocol {

Record requestBody(const AiProvider &provider, const QString &systemPrompt, const QString &prompt);
// Every header of a request, Content-Type included.
QList<QPair<QByteArray, QByteArray>> requestHeaders(const AiProvider &provider, const QString &trimmedKey);
// The reply's text, trimmed; empty when any field on the path is missing.
QString replyText(const AiProvider &provider, const Record &reply);
// The detail of an error reply's body.
QString errorDetail(const QByteArray &body);
// The failure message of an HTTP error status, with the detail where the status has a place for it.
QString statusMessage(int status, const QString &detail);

QString timeoutMessage(const AiProvider &provider);
QString unreachableMessage(const AiProvider &provider);
QString noContentMessage(const AiProvider &provider);

} // namespace aiprotocol
} // namespace tessaly
