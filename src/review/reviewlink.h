#pragma once

#include "review/reviewpayload.h"

#include <QString>

#include <optional>

namespace tessaly {

// Review links: any address whose location hash starts with "#/review", the part of the hash after
// its first "?" read as query parameters, of which "payload" holds the compressed payload JSON.
namespace ReviewLink {

// Links Tessaly makes start with its own address, which the desktop hands back to it.
inline constexpr char16_t kAddress[] = u"tessaly://app/";

// The "payload" parameter as the query gives it (percent escapes decoded, "+" kept, since the
// decoder reads spaces as "+" anyway); nothing when the text is no review link or has none.
std::optional<QString> payloadParameter(const QString &link);
// The payload document of a link; discarded when the link does not decode to one.
Record decodeDocument(const QString &link);
std::optional<ReviewPayload> decode(const QString &link);
QString make(const ReviewPayload &payload);
// Whether the text addresses the review page (a program argument or a desktop link).
bool isReviewLink(const QString &text);

} // namespace ReviewLink

} // namespace tessaly
