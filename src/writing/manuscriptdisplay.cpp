/*
 * Reads and writes the two layout settings and turns them into block margins and indents on a
 * document. Applying them takes two passes: one merges the same format into every block, the other
 * takes the indent back where it does not belong.
 */
#include "writing/manuscriptdisplay.h"

#include "app/choicetable.h"
#include "store/preferences.h"
#include "writing/richtextformat.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tessaly {

const ChoiceTable &manuscriptSpacings()
{
    static const ChoiceTable table({
        {QStringLiteral("compact"), QStringLiteral("settings.writing.spacingCompact"), QColor()},
        {QStringLiteral("normal"), QStringLiteral("settings.writing.spacingNormal"), QColor()},
        {QStringLiteral("wide"), QStringLiteral("settings.writing.spacingWide"), QColor()},
    });
    return table;
}

ManuscriptDisplay ManuscriptDisplay::read(const Preferences &preferences)
{
    return {preferences.read(PreferenceKeys::manuscriptSpacing),
            preferences.read(PreferenceKeys::manuscriptIndent)};
}

void ManuscriptDisplay::write(Preferences &preferences) const
{
    preferences.write(PreferenceKeys::manuscriptSpacing, spacing);
    preferences.write(PreferenceKeys::manuscriptIndent, indent);
}

qreal ManuscriptDisplay::spacingPixels() const
{
    if (spacing == QLatin1String("compact"))
        return 2;
    if (spacing == QLatin1String("wide"))
        return 16;
    // Any value other than the two above, an unknown one included, gets the normal spacing.
    return 6;
}

void applyManuscriptDisplay(QTextDocument &document, const ManuscriptDisplay &display, const QFont &font)
{
    // Measured in the given font, so the indent follows its size: a character 16 wide gives 32.
    const qreal indent = display.indent ? 2 * QFontMetricsF(font).horizontalAdvance(QChar(0x4E2D)) : 0;
    // Without history, the layout is no step the author could undo.
    document.setUndoRedoEnabled(false);
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextBlockFormat spaced;
    spaced.setBottomMargin(display.spacingPixels());
    spaced.setTextIndent(indent);
    // Merging changes only the margin and the indent; headings, alignment and other block
    // properties stay.
    all.mergeBlockFormat(spaced);
    if (indent > 0) {
        QTextBlockFormat flush;
        flush.setTextIndent(0);
        // Headings, code blocks, rules and list items got the indent in the first pass and are set
        // back to zero here.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (richtext::blockKind(block.blockFormat()) != richtext::BlockKind::Paragraph ||
                block.textList() != nullptr)
                QTextCursor(block).mergeBlockFormat(flush);
        }
    }
    document.setUndoRedoEnabled(true);
}

} // namespace tessaly
