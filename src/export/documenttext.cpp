#include "export/documenttext.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace tessaly {

namespace {

// The plain-text rule without decoding: tags become line breaks or spaces, breaks and spaces
// collapse, trimmed.
QString plainOfMarkup(const QString &text)
{
    static const QRegularExpression lineBreakTag(QStringLiteral("<br\\s*/?>"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blockEnd(QStringLiteral("</(p|div|li|h[1-6])>"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anyTag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression manyBreaks(QStringLiteral("\\n{3,}"));
    static const QRegularExpression spaces(QStringLiteral("[ \\t]+"));

    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(lineBreakTag, QStringLiteral("\n"));
    plain.replace(blockEnd, QStringLiteral("\n"));
    plain.replace(anyTag, QStringLiteral(" "));
    plain.replace(manyBreaks, QStringLiteral("\n\n"));
    plain.replace(spaces, QStringLiteral(" "));
    return plain.trimmed();
}

// Character references of stored HTML (&amp;, &lt;, &#39;, …) as the characters they stand for.
// After the tags are gone, so that a decoded "<" is text and never a tag.
QString decodedLine(const QString &line)
{
    if (!line.contains(QLatin1Char('&')))
        return line;
    QTextDocument document;
    document.setHtml(line);
    return document.toPlainText();
}

} // namespace

// Goes through the input once and builds a new string, so the ampersand of an inserted entity is
// not escaped again.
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

QString documentPlainText(const QString &html)
{
    QStringList lines = plainOfMarkup(html).split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = decodedLine(line);
    return lines.join(QLatin1Char('\n')).trimmed();
}

QString leadingPlainText(const QString &html, int length)
{
    // A prefix whose plain text runs past `length` gives the same first `length` characters as
    // the whole text; markup-heavy text needs a longer prefix, so it grows until it does.
    for (qsizetype take = std::max<qsizetype>(qsizetype(length) * 8, 256); take < html.size(); take *= 4) {
        QStringView prefix = QStringView(html).left(take);
        const qsizetype open = prefix.lastIndexOf(QLatin1Char('<'));
        if (open >= 0 && prefix.indexOf(QLatin1Char('>'), open) < 0)
            prefix = prefix.left(open); // no half tag at the cut
        const QString plain = documentPlainText(prefix.toString());
        if (plain.size() > qsizetype(length) + 8) // past a reference cut at the end
            return plain.left(length);
    }
    return documentPlainText(html).left(length);
}

QString plainParagraphsHtml(const QString &plain)
{
    static const QRegularExpression blankLine(QStringLiteral("\\n\\s*\\n"));
    static const QRegularExpression lineEnds(QStringLiteral(" ?\\n ?"));

    QString html;
    for (const QString &piece : plain.split(blankLine)) {
        const QString trimmed = piece.trimmed();
        if (trimmed.isEmpty())
            continue;
        // As a browser shows it: the spaces around a line break vanish with it.
        QString escaped = escapeHtml(trimmed);
        escaped.replace(lineEnds, QStringLiteral("<br>"));
        html += QLatin1String("<p>") + escaped + QLatin1String("</p>");
    }
    return html.isEmpty() ? QStringLiteral("<p>—</p>") : html;
}

QString paragraphsHtml(const QString &text)
{
    return plainParagraphsHtml(plainOfMarkup(text));
}

QString richTextParagraphsHtml(const QString &html)
{
    return plainParagraphsHtml(documentPlainText(html));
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
