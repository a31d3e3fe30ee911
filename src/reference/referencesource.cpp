/*
 * Holds the helpers for material that has been read but not yet saved: writing it as JSON, turning
 * a failure code into a text key, recognising video addresses and cutting long text. The functions
 * share no changing state; the lookup table and the pattern are built once, on first use. The
 * codes in the table are plain strings, so a code spelled differently where it is raised falls
 * through to the general message.
 */
#include "reference/referencesource.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace tessaly {

QString ReferenceSource::toJson() const
{
    // QJsonObject sorts its keys; the fields are written in their own order instead.
    const QList<std::pair<const char *, QJsonValue>> fields{{"type", type},
                                                            {"title", title},
                                                            {"description", description},
                                                            {"siteName", siteName},
                                                            {"content", content},
                                                            {"contentLength", qint64(contentLength)},
                                                            {"sourceName", sourceName},
                                                            {"url", url}};
    QStringList parts;
    for (const auto &[name, value] : fields) {
        // Each field is encoded as an object of its own, so Qt does the quoting and escaping, and
        // then the outer braces are cut off: {"type":"webpage"} becomes "type":"webpage". Each
        // brace is one byte in UTF-8, so cutting bytes cannot split a character.
        const QByteArray encoded =
            QJsonDocument(QJsonObject{{QLatin1String(name), value}}).toJson(QJsonDocument::Compact);
        parts.append(QString::fromUtf8(encoded.mid(1, encoded.size() - 2)));
    }
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString referenceFailureKey(const QString &code)
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("no_content"), QStringLiteral("ref.error.noContent")},
        {QStringLiteral("no_transcript"), QStringLiteral("ref.error.noTranscript")},
        {QStringLiteral("private_video"), QStringLiteral("ref.error.noTranscript")},
        {QStringLiteral("blocked"), QStringLiteral("ref.error.blocked")},
        {QStringLiteral("timeout"), QStringLiteral("ref.error.timeout")},
        {QStringLiteral("missing_api_key"), QStringLiteral("toast.error")},
        {QStringLiteral("ollama_unreachable"), QStringLiteral("aiSettings.ollamaHint")},
        {QStringLiteral("invalid_file"), QStringLiteral("ref.error.invalidFile")},
    };
    return keys.value(code, QStringLiteral("ref.error.fetchFailed"));
}

bool isYoutubeAddress(const QString &url)
{
    static const QRegularExpression video(
        QStringLiteral("^(https?://)?((www|m)\\.)?(youtube\\.com/(watch\\?|shorts/)|youtu\\.be/)\\S+"),
        QRegularExpression::CaseInsensitiveOption);
    return video.match(url.trimmed()).hasMatch();
}

QString cutReferenceText(const QString &text, qsizetype max)
{
    // This return also keeps the index below within the text; for longer text, max has to be at
    // least 1.
    if (text.size() <= max)
        return text;
    // A character outside the basic plane takes two units. With max 5 and the first half of such a
    // pair at index 4, only 4 units are kept.
    const qsizetype end = text.at(max - 1).isHighSurrogate() ? max - 1 : max;
    return text.left(end);
}

} // namespace tessaly
