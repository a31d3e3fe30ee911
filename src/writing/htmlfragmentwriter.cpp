/*
 * Writes a QTextDocument as HTML text. The document is walked block by block: a stack first closes
 * and opens the quotes and list items around the block, then the block writer adds the block's own
 * element, with its text fragments inside inline tags. Everything is appended to one string, so
 * the order of calls is the order of the markup, and containers still open must be closed after
 * the last block.
 */
#include "writing/htmlfragmentwriter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <vector>

namespace tessaly {
namespace {

using richtext::BlockKind;
using richtext::Mark;

// A less-than sign is escaped only in text and a double quote only in an attribute, so attribute
// callers must wrap the value in double quotes. Going character by character keeps the entities
// added here from being escaped again. Object replacement characters, which Qt puts in the text
// for embedded objects, are dropped.
void appendEscaped(QString &out, QStringView text, bool attribute)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += attribute ? QStringLiteral("<") : QStringLiteral("&lt;");
            break;
        case '>':
            out += attribute ? QStringLiteral(">") : QStringLiteral("&gt;");
            break;
        case '"':
            out += attribute ? QStringLiteral("&quot;") : QStringLiteral("\"");
            break;
        case 0x00A0:
            out += QLatin1String("&nbsp;");
            break;
        case QChar::ObjectReplacementCharacter:
            break;
        default:
            out += c;
        }
    }
}

// One open inline element; marks nest in a fixed order, outermost first.
struct InlineTag
{
    QString open;
    QString close;
    bool operator==(const InlineTag &other) const { return open == other.open; }
};

// The order is link, bold, italic, strike, underline, span, code. With the link outermost, a link
// whose second half is bold stays one element. writeInline compares by position, so this order
// decides which tags can stay open between fragments.
std::vector<InlineTag> inlineTags(const QTextCharFormat &format, const richtext::Features &features)
{
    std::vector<InlineTag> tags;
    if (format.isAnchor() && !format.anchorHref().isEmpty()) {
        QString open = QStringLiteral("<a target=\"_blank\" rel=\"noopener noreferrer nofollow\" href=\"");
        appendEscaped(open, format.anchorHref(), true);
        open += QLatin1String("\">");
        tags.push_back({open, QStringLiteral("</a>")});
    }
    static const std::pair<Mark, const char *> marks[] = {
        {Mark::Bold, "strong"}, {Mark::Italic, "em"}, {Mark::Strike, "s"}, {Mark::Underline, "u"}};
    for (const auto &[mark, tag] : marks) {
        if (richtext::hasMark(format, mark))
            tags.push_back({QStringLiteral("<%1>").arg(QLatin1String(tag)),
                            QStringLiteral("</%1>").arg(QLatin1String(tag))});
    }
    const QString style = format.stringProperty(richtext::SpanStyle);
    if (features.spans && !style.isEmpty()) {
        QString open = QStringLiteral("<span style=\"");
        appendEscaped(open, style, true);
        open += QLatin1String("\">");
        tags.push_back({open, QStringLiteral("</span>")});
    }
    if (richtext::hasMark(format, Mark::Code))
        tags.push_back({QStringLiteral("<code>"), QStringLiteral("</code>")});
    return tags;
}

void writeInline(QString &out, const QTextBlock &block, const richtext::Features &features)
{
    std::vector<InlineTag> open;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const std::vector<InlineTag> wanted = inlineTags(fragment.charFormat(), features);
        // Tags shared from the outside in stay open; the rest close innermost first. Going from
        // bold to bold italic keeps 1 tag and opens another. From bold italic to italic alone keep
        // is 0, as the outermost tags differ, so both close and italic opens again.
        size_t keep = 0;
        while (keep < open.size() && keep < wanted.size() && open[keep] == wanted[keep])
            ++keep;
        while (open.size() > keep) {
            out += open.back().close;
            open.pop_back();
        }
        for (size_t i = keep; i < wanted.size(); ++i) {
            out += wanted[i].open;
            open.push_back(wanted[i]);
        }
        const QString text = fragment.text();
        qsizetype start = 0;
        // Runs one step past the end to flush the last piece: for a, a line separator and b it
        // writes a and a break at i = 1, then b at i = 3.
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text.at(i) == QChar::LineSeparator) {
                appendEscaped(out, QStringView(text).mid(start, i - start), false);
                if (i < text.size())
                    out += QLatin1String("<br>");
                start = i + 1;
            }
        }
    }
    while (!open.empty()) {
        out += open.back().close;
        open.pop_back();
    }
}

QString alignmentStyle(const QTextBlockFormat &format, const richtext::Features &features)
{
    if (!features.alignment || !format.hasProperty(QTextFormat::BlockAlignment))
        return {};
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return QStringLiteral(" style=\"text-align: center\"");
    if (horizontal & Qt::AlignRight)
        return QStringLiteral(" style=\"text-align: right\"");
    if (horizontal & Qt::AlignJustify)
        return QStringLiteral(" style=\"text-align: justify\"");
    return {};
}

// The containers open around the current block: quotes first, then lists and their items.
class ContainerStack
{
public:
    explicit ContainerStack(QString &out)
        : m_out(out)
    {}

    void enter(const QTextBlockFormat &format, const QTextList *list)
    {
        const int depth = richtext::quoteDepth(format);
        // Lists lie inside the innermost quote, so a change of depth or a block outside lists
        // closes them all. From depth 2 to 1 one quote closes; from 1 to 2 none does, and the loop
        // below opens one.
        if (list == nullptr || depth != m_quotes)
            closeTo(qMin(depth, m_quotes));
        while (m_quotes < depth) {
            m_out += QLatin1String("<blockquote>");
            ++m_quotes;
        }
        if (list != nullptr)
            enterItem(list);
    }

    void closeTo(int quotes)
    {
        while (!m_lists.empty()) {
            m_out += QLatin1String("</li>") + closeTag(m_lists.back());
            m_lists.pop_back();
        }
        while (m_quotes > quotes) {
            m_out += QLatin1String("</blockquote>");
            --m_quotes;
        }
    }

private:
    static bool ordered(const QTextList *list)
    {
        // Qt's list styles are negative: disc is -1, circle -2, square -3 and decimal -4, with the
        // lettered and roman styles below that, so this takes in the numbered ones.
        return list->format().style() <= QTextListFormat::ListDecimal;
    }
    static QString closeTag(const QTextList *list)
    {
        return ordered(list) ? QStringLiteral("</ol>") : QStringLiteral("</ul>");
    }

    void enterItem(const QTextList *list)
    {
        // An item can go only one list deeper than what is open: indent 3 with one list open gives
        // level 2.
        const size_t level = size_t(qBound(1, list->format().indent(), int(m_lists.size()) + 1));
        const bool sameList = m_lists.size() >= level && m_lists[level - 1] == list;
        // With lists A and B open, a next block in A closes B and starts a new item in A, while a
        // different list at level 1 closes both. A deeper list closes nothing and opens inside the
        // current item.
        while (m_lists.size() > level || (m_lists.size() == level && !sameList)) {
            m_out += QLatin1String("</li>") + closeTag(m_lists.back());
            m_lists.pop_back();
        }
        if (sameList) {
            m_out += QLatin1String("</li><li>");
            return;
        }
        m_out += (ordered(list) ? QStringLiteral("<ol>") : QStringLiteral("<ul>")) + QStringLiteral("<li>");
        m_lists.push_back(list);
    }

    QString &m_out;
    int m_quotes = 0;
    std::vector<const QTextList *> m_lists;
};

} // namespace

void writeHtmlBlock(QString &out, const QTextBlock &block, bool inList, richtext::Features features)
{
    const QTextBlockFormat format = block.blockFormat();
    // Blocks in a list are written as paragraphs without alignment, whatever their format says.
    const BlockKind kind = inList ? BlockKind::Paragraph : richtext::blockKind(format);
    switch (kind) {
    case BlockKind::Rule:
        out += QLatin1String("<hr>");
        return;
    case BlockKind::CodeBlock: {
        QString text = block.text();
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        out += QLatin1String("<pre><code>");
        appendEscaped(out, text, false);
        out += QLatin1String("</code></pre>");
        return;
    }
    case BlockKind::Heading:
    case BlockKind::Paragraph:
        break;
    }
    const QString tag =
        kind == BlockKind::Heading ? QStringLiteral("h%1").arg(format.headingLevel()) : QStringLiteral("p");
    out +=
        QLatin1Char('<') + tag + (inList ? QString() : alignmentStyle(format, features)) + QLatin1Char('>');
    writeInline(out, block, features);
    out += QLatin1String("</") + tag + QLatin1Char('>');
}

void writeHtmlFragment(QString &out, const QTextDocument &document, const HtmlBlockWriter &writeBlock)
{
    ContainerStack containers(out);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Taken once: each copy of a block's format costs more than the rest of a known block.
        const QTextBlockFormat format = block.blockFormat();
        const auto *list = qobject_cast<const QTextList *>(document.objectForFormat(format));
        containers.enter(format, list);
        writeBlock(out, block, list != nullptr);
    }
    containers.closeTo(0);
}

QString writeHtmlFragment(const QTextDocument &document, richtext::Features features)
{
    QString out;
    // Leaves a quarter extra for tags, 1250 for 1000 characters; the string still grows if that is
    // too little.
    out.reserve(document.characterCount() + document.characterCount() / 4);
    writeHtmlFragment(out, document, [features](QString &html, const QTextBlock &block, bool inList) {
        writeHtmlBlock(html, block, inList, features);
    });
    return out;
}

} // namespace tessaly
