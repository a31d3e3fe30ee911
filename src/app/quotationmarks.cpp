/*
 * Swaps quotation marks one character for one, so the text keeps its length and positions stay
 * valid. Toward Traditional, double quotes change on sight, while single quotes wait until a
 * closing mark completes the pair. The other way each bracket has just one counterpart and needs
 * no context.
 */
#include "app/quotationmarks.h"

#include <QList>

namespace tessaly {

namespace {

constexpr QChar leftDouble(u'\u201C');
constexpr QChar rightDouble(u'\u201D');
constexpr QChar leftSingle(u'\u2018');
constexpr QChar rightSingle(u'\u2019');
constexpr QChar openCorner(u'\u300C');
constexpr QChar closeCorner(u'\u300D');
constexpr QChar openWhiteCorner(u'\u300E');
constexpr QChar closeWhiteCorner(u'\u300F');

// A letter or digit of a script that writes apostrophes inside words; Chinese and Japanese never do.
bool wordCharacter(QChar c)
{
    if (!c.isLetterOrNumber())
        return false;
    const QChar::Script script = c.script();
    return script != QChar::Script_Han && script != QChar::Script_Hiragana &&
           script != QChar::Script_Katakana;
}

// Needs a word character on both sides, so a mark at either end of the text never counts, nor does
// one beside a Han character.
bool apostrophe(const QString &text, qsizetype at)
{
    return at > 0 && at + 1 < text.size() && wordCharacter(text[at - 1]) && wordCharacter(text[at + 1]);
}

QString toCornerBrackets(const QString &text)
{
    QString converted = text;
    // Positions of opening single quotes still waiting for a partner; those left at the end stay
    // curly.
    QList<qsizetype> openSingles;
    for (qsizetype i = 0; i < converted.size(); ++i) {
        const QChar c = converted[i];
        if (c == leftDouble) {
            converted[i] = openCorner;
        } else if (c == rightDouble) {
            converted[i] = closeCorner;
        } else if (c == leftSingle) {
            openSingles.append(i);
        } else if (c == rightSingle && !openSingles.isEmpty() && !apostrophe(converted, i)) {
            // The latest open mark pairs first, so nested quotes close from the inside: with ‘ at
            // 0 and 3, a ’ at 5 turns 3 and 5 into 『 and 』 while 0 waits on.
            converted[openSingles.takeLast()] = openWhiteCorner;
            converted[i] = closeWhiteCorner;
        }
    }
    return converted;
}

QString toCurlyQuotes(const QString &text)
{
    QString converted = text;
    for (QChar &c : converted) {
        if (c == openCorner)
            c = leftDouble;
        else if (c == closeCorner)
            c = rightDouble;
        else if (c == openWhiteCorner)
            c = leftSingle;
        else if (c == closeWhiteCorner)
            c = rightSingle;
    }
    return converted;
}

} // namespace

QString convertQuotationMarks(ScriptConverter::Direction direction, const QString &text)
{
    return direction == ScriptConverter::Direction::ToTraditional ? toCornerBrackets(text)
                                                                  : toCurlyQuotes(text);
}

} // namespace tessaly
