/*
 * Counts the words of plain text and of a chapter's stored HTML. HTML is first decoded to text,
 * which is then read one code point at a time. The resulting tally also records whether the text
 * begins and ends inside a word, so that pieces counted apart can be added up in their order.
 */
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

// Qt's regular expressions match nothing in a text with an unpaired surrogate, which would keep
// every tag of a chapter as words. A lone half counts nothing either way, so it is replaced.
QString withPairedSurrogatesOnly(const QString &html)
{
    QString text = html;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A proper pair is skipped as a whole; otherwise its second half would be taken for a lone
        // one in the next round.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

WordTally &WordTally::operator+=(const WordTally &next)
{
    if (next.empty)
        return *this;
    // Taken over whole, because startsInRun must come from the first piece that has text.
    if (empty)
        return *this = next;
    words += next.words;
    // "wo" and "rd" count 1 each, but joined they are one word: 1 + 1 - 1 = 1.
    if (endsInRun && next.startsInRun)
        --words;
    endsInRun = next.endsInRun;
    return *this;
}

WordTally tallyWords(QStringView text)
{
    WordTally tally;
    if (text.isEmpty())
        return tally;
    tally.empty = false;
    bool inRun = false;
    // "it's 3 犬" gives 3: one for the run "it's", one for "3" and one for the character, which
    // also ends any run.
    for (qsizetype i = 0; i < text.size();) {
        char32_t codePoint = text.at(i).unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(codePoint) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            width = 2;
        }
        i += width;
        if (isWordCharacter(codePoint)) {
            if (!inRun)
                ++tally.words;
            inRun = true;
            continue;
        }
        inRun = false;
        if (isIdeographOrKana(codePoint))
            ++tally.words;
    }
    // The first code unit is enough, as half of a surrogate pair is never a word character.
    tally.startsInRun = isWordCharacter(text.front().unicode());
    tally.endsInRun = inRun;
    return tally;
}

int countWords(const QString &text)
{
    return tallyWords(text).words;
}

QString decodeChapterHtml(const QString &html)
{
    if (html.isEmpty())
        return {};
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression paragraphEnd(QStringLiteral("</p>"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    QString text = withPairedSurrogatesOnly(html);
    // Breaks and paragraph ends are replaced before the other tags go, or the last word of one
    // paragraph would merge with the first of the next.
    text.replace(lineBreak, QStringLiteral("\n"));
    text.replace(paragraphEnd, QStringLiteral("\n\n"));
    text.remove(tag);
    // Entities are decoded after the tags are removed, so an escaped "<" in the text is not taken
    // for a tag.
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    // Comes last so that nothing is decoded twice: "&amp;lt;" becomes "&lt;" and not "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

QString chapterPlainText(const QString &html)
{
    return trimmedText(decodeChapterHtml(html));
}

WordTally tallyChapterHtml(const QString &html)
{
    return tallyWords(decodeChapterHtml(html));
}

} // namespace tessaly
