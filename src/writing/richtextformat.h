#pragma once

#include <QTextFormat>

class QTextBlock;

namespace tessaly::richtext {

// What the stored HTML records lives in these properties; fonts, sizes and colours of a format
// are display only and are derived from them, so a heading's bold face is never read as a mark.
enum Property : int {
    MarkBold = QTextFormat::UserProperty + 100,
    MarkItalic,
    MarkUnderline,
    MarkStrike,
    MarkCode,
    SpanStyle, // the raw style attribute of a text style span
    CodeBlock, // bool on a block format
};

enum class Mark { Bold, Italic, Underline, Strike, Code };

enum class BlockKind { Paragraph, Heading, CodeBlock, Rule };

// Which parts of the stored format an editor accepts.
struct Features
{
    bool spans = true;
    bool alignment = true;
};

inline constexpr Features chapterFeatures{true, true};
inline constexpr Features compactFeatures{false, false};

int markProperty(Mark mark);
bool hasMark(const QTextCharFormat &format, Mark mark);
void setMark(QTextCharFormat &format, Mark mark, bool on);

BlockKind blockKind(const QTextBlockFormat &format);
int headingLevel(const QTextBlockFormat &format);
int quoteDepth(const QTextBlockFormat &format);

// A block format of the given kind at a quote depth, with the editor's line height and spacing.
QTextBlockFormat blockFormat(BlockKind kind, int headingLevel = 0, int quoteDepth = 0);
// Keeps the block's kind and level but moves it to another quote depth.
void setQuoteDepth(QTextBlockFormat &format, int depth);

// The display of a character format: fonts follow the marks and the block the text sits in.
// Only the display properties are touched; marks, links and spans stay as they are.
void applyDisplay(QTextCharFormat &format, const QTextBlockFormat &block);
// Re-derives the display of every fragment of a block (after its kind changed).
void refreshBlockDisplay(const QTextBlock &block);

// Colours that read on light and dark backgrounds alike.
QColor codeBackground();
QColor linkColor();

} // namespace tessaly::richtext
