/*
 * Decides by one pattern whether stored content is already markup and passes it through unchanged
 * if so; otherwise it is converted from plain text into paragraphs.
 */
#include "writing/legacytext.h"

#include "export/documenttext.h"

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
        // Escaping has to come first, or the break tags put in for line feeds would be escaped as
        // well.
        const QString escaped = escapeHtml(piece).replace(QLatin1Char('\n'), QLatin1String("<br>"));
        html += QLatin1String("<p>") + escaped + QLatin1String("</p>");
    }
    return html;
}

QString storedContentToHtml(const QString &content)
{
    return containsMarkup(content) ? content : legacyTextToHtml(content);
}

} // namespace tessaly
