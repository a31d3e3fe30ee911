#pragma once

#include "writing/richtextformat.h"

#include <QTextCharFormat>
#include <QTextListFormat>

class QTextCursor;

namespace tessaly::editing {

// The block styles of the toolbar's list.
enum class BlockStyle { Body, Heading1, Heading2, Quote, SceneBreak };

BlockStyle blockStyleAt(const QTextCursor &cursor);
// A mark counts as active when the typing format has it, or every selected character does.
bool markActive(const QTextCursor &cursor, richtext::Mark mark);
Qt::Alignment alignmentAt(const QTextCursor &cursor);

// Toggles a mark over the selection; without a selection only the cursor's typing format
// changes (give the cursor back to the editor).
void toggleMark(QTextCursor &cursor, richtext::Mark mark);

// The blocks of the selection become paragraphs.
void setParagraph(QTextCursor &cursor);
// The blocks become headings of that level, or paragraphs when the first already is one.
void toggleHeading(QTextCursor &cursor, int level);
void toggleCodeBlock(QTextCursor &cursor);
// Wraps the blocks in a block quote, or unwraps them when the first is quoted.
void toggleQuote(QTextCursor &cursor);
void toggleList(QTextCursor &cursor, QTextListFormat::Style style);
void setAlignment(QTextCursor &cursor, Qt::Alignment alignment);

// A horizontal rule after the caret's block, with the caret in the paragraph after it.
void insertRule(QTextCursor &cursor);
void insertEmDash(QTextCursor &cursor);
void insertLineBreak(QTextCursor &cursor);
void insertParagraphAbove(QTextCursor &cursor);
void insertParagraphBelow(QTextCursor &cursor);

// Makes the selection a link; an empty href removes links from it.
void setLink(QTextCursor &cursor, const QString &href);
// Turns web addresses between two positions of a block into links (typed or pasted text).
void linkWebAddresses(QTextCursor &cursor, int from, int to);

} // namespace tessaly::editing
