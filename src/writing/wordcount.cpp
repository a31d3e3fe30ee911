#include "writing/wordcount.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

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

// The four entities, left to right, which gives what replacing them in turn gives: no
// replacement makes a new entity for a later one.
QString decodeEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const std::array<std::pair<QLatin1StringView, QChar>, 4> entities{{
        {QLatin1StringView("&nbsp;"), QLatin1Char(' ')},
        {QLatin1StringView("&lt;"), QLatin1Char('<')},
        {QLatin1StringView("&gt;"), QLatin1Char('>')},
        {QLatin1StringView("&amp;"), QLatin1Char('&')},
    }};
    QString out;
    out.reserve(text.size());
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size(); ++i) {
        if (view[i] == QLatin1Char('&')) {
            const auto entity = std::find_if(entities.begin(), entities.end(), [&](const auto &e) {
                return view.sliced(i).startsWith(e.first);
            });
            if (entity != entities.end()) {
                out.append(entity->second);
                i += entity->first.size() - 1;
                continue;
            }
        }
        out.append(view[i]);
    }
    return out;
}

// The rule as patterns applied in turn: line breaks, paragraph ends, other tags, then entities
// (&amp; last, so an escaped entity stays one).
QString decodeByPatterns(QString text)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression paragraphEnd(QStringLiteral("</p>"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    text.replace(lineBreak, QStringLiteral("\n"));
    text.replace(paragraphEnd, QStringLiteral("\n\n"));
    text.remove(tag);
    return decodeEntities(text);
}

bool isLineBreakTag(QStringView inside)
{
    if (inside.size() < 2 || inside.first(2).compare(QLatin1StringView("br"), Qt::CaseInsensitive) != 0)
        return false;
    QStringView rest = inside.sliced(2);
    // As the patterns' \s: ASCII white space only.
    while (!rest.isEmpty() && rest.front().unicode() < 128 && std::isspace(rest.front().unicode()))
        rest = rest.sliced(1);
    return rest.isEmpty() || rest == QLatin1StringView("/");
}

// The same rule in one walk over well-formed markup, several times faster than the patterns on a
// long chapter. Nothing when a tag holds a "<", where the patterns' order decides the outcome.
std::optional<QString> decodeInOnePass(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const QStringView view(text);
    qsizetype i = 0;
    while (i < view.size()) {
        const qsizetype open = view.indexOf(QLatin1Char('<'), i);
        out.append(view.sliced(i, (open < 0 ? view.size() : open) - i));
        if (open < 0)
            break;
        const qsizetype close = view.indexOf(QLatin1Char('>'), open + 1);
        const qsizetype nextOpen = view.indexOf(QLatin1Char('<'), open + 1);
        if (nextOpen >= 0 && (close < 0 || nextOpen < close))
            return std::nullopt;
        if (close < 0 || close == open + 1) { // no tag: the text stays as it is
            out.append(view.sliced(open, (close < 0 ? view.size() : close + 1) - open));
            i = close < 0 ? view.size() : close + 1;
            continue;
        }
        const QStringView inside = view.sliced(open + 1, close - open - 1);
        if (isLineBreakTag(inside))
            out.append(QLatin1Char('\n'));
        else if (inside.compare(QLatin1StringView("/p"), Qt::CaseInsensitive) == 0)
            out.append(QStringLiteral("\n\n"));
        i = close + 1;
    }
    return decodeEntities(out);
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
    const QString text = withPairedSurrogatesOnly(html);
    std::optional<QString> decoded = decodeInOnePass(text);
    return decoded ? *std::move(decoded) : decodeByPatterns(text);
}

QString decodeChapterHtmlByPatterns(const QString &html)
{
    return decodeByPatterns(withPairedSurrogatesOnly(html));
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
