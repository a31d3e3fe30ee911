#include "export/documenttext.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace tessaly {

QString escapeHtml(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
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
        default:
            escaped += c;
        }
    }
    return escaped;
}

namespace {

// Character references of stored HTML (&amp;, &lt;, &#39;, …) as the characters they stand for.
QString decodedLine(const QString &line)
{
    if (!line.contains(QLatin1Char('&')))
        return line;
    QTextDocument document;
    document.setHtml(line);
    return document.toPlainText();
}

QString paragraphs(const QString &text, bool decodeReferences)
{
    static const QRegularExpression lineBreakTag(QStringLiteral("<br\\s*/?>"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blockEnd(QStringLiteral("</(p|div|li|h[1-6])>"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anyTag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression manyBreaks(QStringLiteral("\\n{3,}"));
    static const QRegularExpression spaces(QStringLiteral("[ \\t]+"));
    static const QRegularExpression blankLine(QStringLiteral("\\n\\s*\\n"));
    static const QRegularExpression lineEnds(QStringLiteral(" ?\\n ?"));

    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(lineBreakTag, QStringLiteral("\n"));
    plain.replace(blockEnd, QStringLiteral("\n"));
    plain.replace(anyTag, QStringLiteral(" "));
    plain.replace(manyBreaks, QStringLiteral("\n\n"));
    plain.replace(spaces, QStringLiteral(" "));
    plain = plain.trimmed();

    QString html;
    for (const QString &piece : plain.split(blankLine)) {
        QString trimmed = piece.trimmed();
        if (decodeReferences) {
            QStringList lines = trimmed.split(QLatin1Char('\n'));
            for (QString &line : lines)
                line = decodedLine(line);
            trimmed = lines.join(QLatin1Char('\n')).trimmed();
        }
        if (trimmed.isEmpty())
            continue;
        // As a browser shows it: the spaces around a line break vanish with it.
        QString escaped = escapeHtml(trimmed);
        escaped.replace(lineEnds, QStringLiteral("<br>"));
        html += QLatin1String("<p>") + escaped + QLatin1String("</p>");
    }
    return html.isEmpty() ? QStringLiteral("<p>—</p>") : html;
}

} // namespace

QString paragraphsHtml(const QString &text)
{
    return paragraphs(text, false);
}

QString richTextParagraphsHtml(const QString &html)
{
    return paragraphs(html, true);
}

QString imageGridHtml(const QStringList &dataUrls)
{
    // Two pictures side by side within the page's 686 px of text width.
    constexpr int imageWidth = 330;
    QStringList images;
    for (const QString &url : dataUrls)
        if (!url.isEmpty())
            images.append(url);
    if (images.isEmpty())
        return {};
    QString rows;
    for (qsizetype i = 0; i < images.size(); i += 2) {
        rows += QLatin1String("<tr>");
        for (qsizetype j = i; j < std::min(i + 2, images.size()); ++j)
            rows += QStringLiteral("<td width=\"50%\"><img src=\"%1\" width=\"%2\"></td>")
                        .arg(escapeHtml(images[j]))
                        .arg(imageWidth);
        rows += QLatin1String("</tr>");
    }
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"6\">%1</table>").arg(rows);
}

} // namespace tessaly
