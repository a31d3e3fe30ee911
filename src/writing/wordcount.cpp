#include "writing/wordcount.h"

#include <QRegularExpression>

namespace tessaly {

namespace {

bool isIdeographOrKana(char32_t codePoint)
{
    const QChar::Script script = QChar::script(codePoint);
    return script == QChar::Script_Han || script == QChar::Script_Hiragana ||
           script == QChar::Script_Katakana;
}

bool isWordCharacter(char32_t codePoint)
{
    return (codePoint >= 'a' && codePoint <= 'z') || (codePoint >= 'A' && codePoint <= 'Z') ||
           (codePoint >= '0' && codePoint <= '9') || codePoint == '_' || codePoint == '\'' ||
           codePoint == '-';
}

// The white space that the text of a chapter is trimmed of (the set of ECMAScript's trim).
bool isTrimmedSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x09 || u == 0x0A || u == 0x0B || u == 0x0C || u == 0x0D || u == 0x20 || u == 0xA0 ||
           u == 0x1680 || (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F ||
           u == 0x205F || u == 0x3000 || u == 0xFEFF;
}

QString trimmedText(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmedSpace(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmedSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

int countWords(const QString &text)
{
    int words = 0;
    bool inRun = false;
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size();) {
        char32_t codePoint = view.at(i).unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(codePoint) && i + 1 < view.size() && view.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(view.at(i), view.at(i + 1));
            width = 2;
        }
        i += width;
        if (isWordCharacter(codePoint)) {
            if (!inRun)
                ++words;
            inRun = true;
            continue;
        }
        inRun = false;
        if (isIdeographOrKana(codePoint))
            ++words;
    }
    return words;
}

QString chapterPlainText(const QString &html)
{
    if (html.isEmpty())
        return {};
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression paragraphEnd(QStringLiteral("</p>"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    QString text = html;
    text.replace(lineBreak, QStringLiteral("\n"));
    text.replace(paragraphEnd, QStringLiteral("\n\n"));
    text.remove(tag);
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return trimmedText(text);
}

} // namespace tessaly
