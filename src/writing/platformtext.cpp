/*
 * Turns a chapter into plain text by splitting it into lines, tidying each and joining what is
 * left. tidy runs a chain of passes over the characters and their indexes in the source paragraph.
 * Passes that can change the length build a new pair through append, while punctuate and
 * cornerQuotes swap single characters in place, so text and sources keep equal lengths. The order
 * of the passes matters, since later ones rely on what earlier ones replaced.
 */
#include "writing/platformtext.h"

#include "writing/htmlfragmentreader.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace tessaly {

namespace {

constexpr QChar ideographicSpace(0x3000);
constexpr QChar ellipsis(0x2026);

// The paragraph being tidied, each character with its source index.
using Tidied = TidiedParagraph;

void append(Tidied &out, QChar c, int source)
{
    out.text.append(c);
    out.sources.append(source);
}

Tidied trimmed(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).isSpace())
        ++first;
    while (last > first && text.at(last - 1).isSpace())
        --last;
    Tidied out;
    for (qsizetype i = first; i < last; ++i)
        append(out, text.at(i), int(i));
    return out;
}

Tidied withEllipses(const Tidied &in)
{
    Tidied out;
    const QString &t = in.text;
    for (qsizetype i = 0; i < t.size();) {
        const QChar c = t.at(i);
        qsizetype end = i;
        while ((c == u'.' || c == u'。') && end < t.size() && t.at(end) == c)
            ++end;
        // Three or more of the same dot become exactly two ellipsis characters, both pointing at
        // the first dot: "......" and "。。。" each give "……". Shorter runs are copied as they are.
        if (end - i >= 3) {
            append(out, ellipsis, in.sources.at(i));
            append(out, ellipsis, in.sources.at(i));
            i = end;
            continue;
        }
        append(out, c, in.sources.at(i));
        ++i;
    }
    return out;
}

// The paragraph is trimmed, so every run of white space has a character on each side.
Tidied withSpacing(const Tidied &in)
{
    Tidied out;
    const QString &t = in.text;
    for (qsizetype i = 0; i < t.size();) {
        if (!t.at(i).isSpace()) {
            append(out, t.at(i), in.sources.at(i));
            ++i;
            continue;
        }
        // The whole run shrinks to nothing between two CJK characters and to one space elsewhere:
        // "你好  世界" gives "你好世界", while "你好  world" keeps one space.
        qsizetype end = i;
        while (end < t.size() && t.at(end).isSpace())
            ++end;
        const bool betweenCjk =
            i > 0 && end < t.size() && PlatformText::isCjk(t.at(i - 1)) && PlatformText::isCjk(t.at(end));
        if (!betweenCjk)
            append(out, u' ', in.sources.at(i));
        i = end;
    }
    return out;
}

QChar fullWidthAfterCjk(QChar c)
{
    switch (c.unicode()) {
    case u',':
        return u'，';
    case u'.':
        return u'。';
    case u'?':
        return u'？';
    case u'!':
        return u'！';
    case u':':
        return u'：';
    case u';':
        return u'；';
    case u')':
        return u'）';
    default:
        return c;
    }
}

void punctuate(Tidied &p)
{
    // Goes left to right over the changed text, so a mark just widened counts as CJK for the next
    // one: "好?!" gives "好？！". In "3,000" the comma follows a digit and stays. An opening bracket
    // depends on the character after it instead.
    QString &t = p.text;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i) == u'(' && i + 1 < t.size() && PlatformText::isCjk(t.at(i + 1)))
            t[i] = u'（';
        else if (i > 0 && PlatformText::isCjk(t.at(i - 1)))
            t[i] = fullWidthAfterCjk(t.at(i));
    }
}

// Indexes of the two marks in the text, and how many quotes were still open around them; 0 is an
// outermost pair.
struct QuotePair
{
    qsizetype open = 0;
    qsizetype close = 0;
    int depth = 0;
};

enum class QuoteKind { Straight, CurlyDouble, CurlySingle };

// Straight double quotes alternate; curly ones pair by direction. Single quotes count only inside
// a pair of double quotes, since elsewhere they are apostrophes.
QList<QuotePair> quotePairs(const QString &t)
{
    // A stack of the quotes still open. For “他說‘好’” the single pair closes first as {3, 5, 1},
    // then the double one as {0, 6, 0}. A quote left open yields no pair.
    QList<std::pair<qsizetype, QuoteKind>> open;
    QList<QuotePair> pairs;
    const auto close = [&](qsizetype at) {
        pairs.append({open.last().first, at, int(open.size()) - 1});
        open.removeLast();
    };
    const auto topIs = [&](QuoteKind kind) { return !open.isEmpty() && open.last().second == kind; };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c == u'"' && topIs(QuoteKind::Straight))
            close(i);
        else if (c == u'"')
            open.append({i, QuoteKind::Straight});
        else if (c == u'“')
            open.append({i, QuoteKind::CurlyDouble});
        else if (c == u'”' && topIs(QuoteKind::CurlyDouble))
            close(i);
        else if (c == u'‘' && !open.isEmpty())
            open.append({i, QuoteKind::CurlySingle});
        else if (c == u'’' && topIs(QuoteKind::CurlySingle))
            close(i);
    }
    return pairs;
}

void cornerQuotes(Tidied &p)
{
    QString &t = p.text;
    const QList<QuotePair> pairs = quotePairs(t);
    for (const QuotePair &outer : pairs) {
        if (outer.depth != 0)
            continue;
        // Quotes around text without CJK characters, such as "OK", stay as they are, and so do
        // empty ones.
        const QStringView inside = QStringView(t).sliced(outer.open + 1, outer.close - outer.open - 1);
        if (std::none_of(inside.begin(), inside.end(), PlatformText::isCjk))
            continue;
        t[outer.open] = u'「';
        t[outer.close] = u'」';
        for (const QuotePair &inner : pairs) {
            if (inner.depth > 0 && inner.open > outer.open && inner.close < outer.close) {
                t[inner.open] = u'『';
                t[inner.close] = u'』';
            }
        }
    }
}

QStringList lines(const QString &blockText)
{
    // A line break inside a block is held as U+2028. Empty lines stay in the list; chapter drops
    // them after tidying.
    QString text = blockText;
    text.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
    return text.split(u'\n');
}

} // namespace

bool PlatformText::isCjk(QChar c)
{
    // The second and third ranges hold CJK punctuation and full-width forms, so a mark already
    // widened counts as Chinese text.
    const char16_t u = c.unicode();
    return (u >= 0x3400 && u <= 0x9FFF) || (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF);
}

TidiedParagraph PlatformText::tidy(const QString &paragraph, bool corners)
{
    // Ellipses come before punctuate, which would turn the dots of "好..." into "。。。". Corner
    // quotes come last, since 「 and 」 count as CJK and would alter the spacing and punctuation
    // beside them.
    Tidied p = withSpacing(withEllipses(trimmed(paragraph)));
    punctuate(p);
    // Full-width punctuation is Chinese text too: "你好, 世界" closes up to "你好，世界".
    p = withSpacing(p);
    if (corners)
        cornerQuotes(p);
    return p;
}

QStringList PlatformText::paragraphs(const QTextDocument &document)
{
    QStringList out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        out += lines(block.text());
    return out;
}

QString PlatformText::chapter(const QTextDocument &document, const PublishingOptions &options, int number,
                              const QString &title)
{
    QStringList body;
    for (const QString &paragraph : paragraphs(document)) {
        const QString text = tidy(paragraph, options.cornerQuotes).text;
        if (!text.isEmpty())
            body.append(QString(2, ideographicSpace) + text);
    }
    const QString separator = options.singleLineBreaks ? QStringLiteral("\n") : QStringLiteral("\n\n");
    const QString joined = body.join(separator);
    if (!options.titleLine)
        return joined;
    // A blank line follows the title even with singleLineBreaks; a chapter with no text left is
    // the title line alone.
    return titleLine(number, title) + (joined.isEmpty() ? QString() : QStringLiteral("\n\n") + joined);
}

QString PlatformText::chapterFromHtml(const QString &html, const PublishingOptions &options, int number,
                                      const QString &title)
{
    QTextDocument document;
    readHtmlFragment(html, document);
    return chapter(document, options, number, title);
}

QString PlatformText::titleLine(int number, const QString &title)
{
    const QString prefix = QStringLiteral("第%1章").arg(number);
    const QString trimmedTitle = title.trimmed();
    // For chapter 3, "開端" gives "第3章 開端", "第3章 開端" stays as it is, and a blank title gives "第3章".
    if (trimmedTitle.isEmpty() || trimmedTitle.startsWith(prefix))
        return trimmedTitle.isEmpty() ? prefix : trimmedTitle;
    return prefix + u' ' + trimmedTitle;
}

} // namespace tessaly
