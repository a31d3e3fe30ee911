#include "writing/legacytext.h"

#include <QRegularExpression>

namespace tessaly {

bool containsMarkup(const QString &content)
{
    static const QRegularExpression tag(QStringLiteral("<\\/?[A-Za-z].*>"));
    return tag.match(content).hasMatch();
}

QString legacyTextToHtml(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    static const QRegularExpression paragraphBreak(QStringLiteral("\\n{2,}"));
    QString html;
    for (const QString &piece : trimmed.split(paragraphBreak)) {
        QString escaped;
        escaped.reserve(piece.size());
        for (const QChar c : piece) {
            switch (c.unicode()) {
            case '&':
                escaped += QLatin1String("&amp;");
                break;
            case '<':
                escaped += QLatin1String("&lt;");
                break;
            case '>':
                escaped += QLatin1String("&gt;");
                break;
            case '"':
                escaped += QLatin1String("&quot;");
                break;
            case '\'':
                escaped += QLatin1String("&#39;");
                break;
            case '\n':
                escaped += QLatin1String("<br>");
                break;
            default:
                escaped += c;
            }
        }
        html += QLatin1String("<p>") + escaped + QLatin1String("</p>");
    }
    return html;
}

QString storedContentToHtml(const QString &content)
{
    return containsMarkup(content) ? content : legacyTextToHtml(content);
}

} // namespace tessaly
