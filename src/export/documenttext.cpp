#include "export/documenttext.h"

#include <QRegularExpression>

#include <algorithm>

namespace tessaly {

namespace {

// After the tags are gone, so that a decoded "<" is text and never a tag.
void decodeEntities(QString &text)
{
    static const QRegularExpression entity(QStringLiteral("&(amp|lt|gt|quot|#39|nbsp);"));
    if (!text.contains(QLatin1Char('&')))
        return;
    QString decoded;
    decoded.reserve(text.size());
    qsizetype from = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        decoded += QStringView(text).mid(from, match.capturedStart() - from);
        const QStringView name = match.capturedView(1);
        if (name == QLatin1String("amp"))
            decoded += QLatin1Char('&');
        else if (name == QLatin1String("lt"))
            decoded += QLatin1Char('<');
        else if (name == QLatin1String("gt"))
            decoded += QLatin1Char('>');
        else if (name == QLatin1String("quot"))
            decoded += QLatin1Char('"');
        else if (name == QLatin1String("#39"))
            decoded += QLatin1Char('\'');
        else
            decoded += QLatin1Char(' ');
        from = match.capturedEnd();
    }
    decoded += QStringView(text).mid(from);
    text = std::move(decoded);
}

} // namespace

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

QString documentPlainText(const QString &text)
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
    decodeEntities(plain);
    plain.replace(manyBreaks, QStringLiteral("\n\n"));
    plain.replace(spaces, QStringLiteral(" "));
    return plain.trimmed();
}

QString leadingPlainText(const QString &text, int length)
{
    // A prefix whose plain text runs past `length` gives the same first `length` characters as
    // the whole text; markup-heavy text needs a longer prefix, so it grows until it does.
    for (qsizetype take = std::max<qsizetype>(qsizetype(length) * 8, 256); take < text.size(); take *= 4) {
        QStringView prefix = QStringView(text).left(take);
        const qsizetype open = prefix.lastIndexOf(QLatin1Char('<'));
        if (open >= 0 && prefix.indexOf(QLatin1Char('>'), open) < 0)
            prefix = prefix.left(open); // no half tag at the cut
        const QString plain = documentPlainText(prefix.toString());
        if (plain.size() > qsizetype(length) + 8) // past an entity cut at the end
            return plain.left(length);
    }
    return documentPlainText(text).left(length);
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
    return plainParagraphsHtml(documentPlainText(text));
}

} // namespace tessaly
