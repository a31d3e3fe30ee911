/*
 * Stores what a block or a stretch of text is as format properties and works out its look from
 * them. blockFormat builds the format for a kind and blockKind reads the kind back; setMark and
 * hasMark do the same for text marks. applyDisplay sets font, colours and size from the marks and
 * the block together, and refreshBlockDisplay repeats that over a whole block. The look is output
 * only: hasMark does not consult the font.
 */
#include "writing/richtextformat.h"

#include <QBrush>
#include <QColor>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLength>

#include <vector>

namespace tessaly::richtext {
namespace {

constexpr int lineHeightPercent = 195;
// Headings are larger: the body's airy spacing would split a two-line heading into two.
constexpr int headingLineHeightPercent = 125;
constexpr qreal quoteIndent = 22;
constexpr qreal paragraphSpacing = 6;

// Relative font sizes of headings over the base size (Qt scales each step by about 1.2).
int headingSizeAdjustment(int level)
{
    // Level 1 is two steps larger, levels 2 and 3 one step, and 4 to 6 keep the base size.
    return level == 1 ? 2 : level <= 3 ? 1 : 0;
}

// The colour a text style span asks for, shown but never written from the display.
QColor spanColor(const QString &style)
{
    if (style.isEmpty())
        return {};
    // The property must begin the style or follow a semicolon, so "background-color: red" does not
    // match. Without a match the colour is invalid, which applyDisplay takes as none.
    static const QRegularExpression pattern(QStringLiteral("(?:^|;)\\s*color\\s*:\\s*([^;]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return QColor::fromString(pattern.match(style).captured(1).trimmed());
}

} // namespace

int markProperty(Mark mark)
{
    switch (mark) {
    case Mark::Bold:
        return MarkBold;
    case Mark::Italic:
        return MarkItalic;
    case Mark::Underline:
        return MarkUnderline;
    case Mark::Strike:
        return MarkStrike;
    case Mark::Code:
        return MarkCode;
    }
    return MarkBold;
}

bool hasMark(const QTextCharFormat &format, Mark mark)
{
    return format.boolProperty(markProperty(mark));
}

void setMark(QTextCharFormat &format, Mark mark, bool on)
{
    // Turning a mark off removes the property instead of storing false, so the format equals one
    // that never had the mark and their fragments can merge.
    if (on)
        format.setProperty(markProperty(mark), true);
    else
        format.clearProperty(markProperty(mark));
}

BlockKind blockKind(const QTextBlockFormat &format)
{
    // The first test that holds decides: a block with both CodeBlock and a heading level is code,
    // and headingLevel then gives 0. Levels outside 1 to 6 count as Paragraph.
    if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
        return BlockKind::Rule;
    if (format.boolProperty(CodeBlock))
        return BlockKind::CodeBlock;
    if (format.headingLevel() >= 1 && format.headingLevel() <= 6)
        return BlockKind::Heading;
    return BlockKind::Paragraph;
}

int headingLevel(const QTextBlockFormat &format)
{
    return blockKind(format) == BlockKind::Heading ? format.headingLevel() : 0;
}

int quoteDepth(const QTextBlockFormat &format)
{
    return qMax(0, format.intProperty(QTextFormat::BlockQuoteLevel));
}

QTextBlockFormat blockFormat(BlockKind kind, int level, int depth)
{
    QTextBlockFormat format;
    format.setLineHeight(lineHeightPercent, QTextBlockFormat::ProportionalHeight);
    format.setBottomMargin(paragraphSpacing);
    switch (kind) {
    case BlockKind::Rule:
        format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                           QTextLength(QTextLength::PercentageLength, 100));
        break;
    case BlockKind::CodeBlock:
        format.setProperty(CodeBlock, true);
        format.setNonBreakableLines(true);
        format.setBackground(codeBackground());
        format.setLineHeight(140, QTextBlockFormat::ProportionalHeight);
        format.setLeftMargin(8);
        format.setRightMargin(8);
        break;
    case BlockKind::Heading:
        format.setHeadingLevel(qBound(1, level, 6));
        format.setTopMargin(paragraphSpacing * 2);
        format.setLineHeight(headingLineHeightPercent, QTextBlockFormat::ProportionalHeight);
        break;
    case BlockKind::Paragraph:
        break;
    }
    // Must follow the switch: it reads CodeBlock and sets the left margin afresh, replacing the 8
    // given above.
    setQuoteDepth(format, depth);
    return format;
}

void setQuoteDepth(QTextBlockFormat &format, int depth)
{
    const qreal codeMargin = format.boolProperty(CodeBlock) ? 8 : 0;
    if (depth > 0)
        format.setProperty(QTextFormat::BlockQuoteLevel, depth);
    else
        format.clearProperty(QTextFormat::BlockQuoteLevel);
    // A code block at depth 2 gets 8 + 22 * 2 = 52, a paragraph 44. The margin is set, not added
    // to, so repeated calls do not pile up.
    format.setLeftMargin(codeMargin + quoteIndent * depth);
}

void applyDisplay(QTextCharFormat &format, const QTextBlockFormat &block)
{
    // Each property below is either set or cleared, so nothing stale remains from an earlier kind
    // or mark.
    const BlockKind kind = blockKind(block);
    const bool code = kind == BlockKind::CodeBlock || hasMark(format, Mark::Code);
    const bool bold = kind == BlockKind::Heading || hasMark(format, Mark::Bold);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    // Quoted text is italic without having the Italic mark, so the font does not tell which marks
    // are set.
    format.setFontItalic(hasMark(format, Mark::Italic) ||
                         (quoteDepth(block) > 0 && kind != BlockKind::CodeBlock));
    format.setFontStrikeOut(hasMark(format, Mark::Strike));
    format.setFontUnderline(hasMark(format, Mark::Underline) || format.isAnchor());
    if (code)
        format.setFontFamilies(
            QStringList{QStringLiteral("Noto Sans Mono CJK TC"), QStringLiteral("monospace")});
    else
        format.clearProperty(QTextFormat::FontFamilies);
    // A code block carries the background in its block format, so only inline code needs it here.
    if (hasMark(format, Mark::Code) && kind != BlockKind::CodeBlock)
        format.setBackground(codeBackground());
    else
        format.clearBackground();
    if (format.isAnchor())
        format.setForeground(linkColor());
    else if (const QColor color = spanColor(format.stringProperty(SpanStyle)); color.isValid())
        format.setForeground(color);
    else
        format.clearForeground();
    const int adjustment = kind == BlockKind::Heading ? headingSizeAdjustment(block.headingLevel()) : 0;
    if (adjustment != 0)
        format.setProperty(QTextFormat::FontSizeAdjustment, adjustment);
    else
        format.clearProperty(QTextFormat::FontSizeAdjustment);
}

// Needed after a change of the block's kind or quote depth, since the look of its text depends on
// both.
void refreshBlockDisplay(const QTextBlock &block)
{
    QTextCursor cursor(block);
    const QTextBlockFormat blockFormat = block.blockFormat();
    // Formatting merges fragments that become alike, and a fragment of a merged run is gone; so
    // the runs are read before any is formatted.
    struct Run
    {
        int from;
        int to;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        runs.push_back({fragment.position(), fragment.position() + fragment.length(), fragment.charFormat()});
    }
    // setCharFormat replaces the whole format, so each run starts from its own, which keeps marks
    // and links. The positions stay valid because formatting moves no text.
    for (Run &run : runs) {
        applyDisplay(run.format, blockFormat);
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    // An empty block has no fragments, so this format alone carries its look.
    QTextCharFormat blockChar = block.charFormat();
    applyDisplay(blockChar, blockFormat);
    cursor.setPosition(block.position());
    cursor.setBlockCharFormat(blockChar);
}

QColor codeBackground()
{
    return QColor(128, 128, 128, 48);
}

QColor linkColor()
{
    return QColor(0x3b, 0x82, 0xd6);
}

} // namespace tessaly::richtext
