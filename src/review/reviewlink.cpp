/*
 * Recognises review links, takes the payload out of them and builds new ones. Reading goes in
 * stages: payloadParameter finds the raw text, decodeDocument decompresses and parses it, and
 * decode turns the document into a payload. A failure at one stage passes through the later ones
 * as an empty result or a discarded record.
 */
#include "review/reviewlink.h"

#include "review/payloadcodec.h"

#include <QUrl>

namespace tessaly::ReviewLink {

namespace {

const QString kHash = QStringLiteral("#/review");

// The location hash: everything from the first "#".
QStringView hashOf(const QString &link)
{
    // The result is a view into link, so the caller's string must outlive it.
    const qsizetype at = link.indexOf(QLatin1Char('#'));
    return at < 0 ? QStringView() : QStringView(link).mid(at);
}

} // namespace

bool isReviewLink(const QString &text)
{
    return hashOf(text.trimmed()).startsWith(kHash);
}

std::optional<QString> payloadParameter(const QString &link)
{
    // Kept in a named variable because hash and the pairs split from it point into this string.
    const QString trimmed = link.trimmed();
    const QStringView hash = hashOf(trimmed);
    if (!hash.startsWith(kHash))
        return std::nullopt;
    const qsizetype question = hash.indexOf(QLatin1Char('?'));
    if (question < 0)
        return std::nullopt;
    for (const QStringView pair : hash.mid(question + 1).split(QLatin1Char('&'))) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QStringView name = equals < 0 ? pair : pair.left(equals);
        if (name != QLatin1String("payload"))
            continue;
        // The first parameter named payload decides. One without a value gives an empty string,
        // not nullopt, and decodePayload then refuses it.
        const QStringView value = equals < 0 ? QStringView() : pair.mid(equals + 1);
        return QUrl::fromPercentEncoding(value.toUtf8());
    }
    return std::nullopt;
}

Record decodeDocument(const QString &link)
{
    const std::optional<QString> parameter = payloadParameter(link);
    const std::optional<QString> json = parameter ? decodePayload(*parameter) : std::nullopt;
    if (!json)
        return Record(Record::value_t::discarded);
    return parseReviewDocument(*json);
}

std::optional<ReviewPayload> decode(const QString &link)
{
    // A discarded record is not an object, so fromDocument turns it into nullopt.
    return ReviewPayload::fromDocument(decodeDocument(link));
}

QString make(const ReviewPayload &payload)
{
    const QString json = fromUtf8(serializeRecord(payload.toDocument()));
    // The encoder's alphabet has no "&", "=", "#" or "%", so its text needs no percent escapes.
    return QString::fromUtf16(kAddress) + kHash + QStringLiteral("?payload=") + encodePayload(json);
}

} // namespace tessaly::ReviewLink
