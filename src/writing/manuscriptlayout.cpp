/*
 * Sets the spacing and first-line indent of a whole document by merging just those two block
 * properties, so heading levels, quotes and other block settings stay as they were.
 */
#include "writing/manuscriptlayout.h"

#include "writing/richtextformat.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tessaly {

void applyManuscriptDisplay(QTextDocument &document, const ManuscriptDisplay &display, const QFont &font)
{
    const qreal indent = display.indent ? 2 * QFontMetricsF(font).horizontalAdvance(QChar(0x4E2D)) : 0;
    // Without history, the layout is no step the author could undo.
    document.setUndoRedoEnabled(false);
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextBlockFormat spaced;
    spaced.setBottomMargin(display.spacingPixels());
    spaced.setTextIndent(indent);
    all.mergeBlockFormat(spaced);
    // The merge above indented all blocks alike, so headings, rules, code blocks and list items
    // are set back to 0 here; quoted paragraphs keep the indent.
    if (indent > 0) {
        QTextBlockFormat flush;
        flush.setTextIndent(0);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (richtext::blockKind(block.blockFormat()) != richtext::BlockKind::Paragraph ||
                block.textList() != nullptr)
                QTextCursor(block).mergeBlockFormat(flush);
        }
    }
    document.setUndoRedoEnabled(true);
}

} // namespace tessaly
