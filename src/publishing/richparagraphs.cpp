/*
 * Turns stored HTML into plain paragraph, line and run values, using a QTextDocument as the
 * parser. Each text block becomes a paragraph, and each fragment, a stretch of text in one format,
 * becomes one or more runs. The result holds copies, so it outlives the document.
 */
#include "publishing/richparagraphs.h"

#include "writing/htmlfragmentreader.h"

#include <QTextBlock>
#include <QTextDocument>

namespace tessaly {

namespace {

TextRun runOf(const QString &text, const QTextCharFormat &format)
{
    return {text, format.fontWeight() >= QFont::Bold, format.fontItalic(), format.fontUnderline(),
            format.fontStrikeOut()};
}

RichParagraph paragraphOf(const QTextBlock &block)
{
    // Starts with one empty line, which lines.last() below relies on.
    RichParagraph paragraph{block.blockFormat().headingLevel(), {{}}};
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // QTextDocument keeps a line break inside a block as this character. A fragment "ab"
        // ending in a separator splits into "ab" and "": the empty piece opens a new line but adds
        // no run, and the next fragment continues on that line.
        const QStringList pieces = fragment.text().split(QChar::LineSeparator);
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                paragraph.lines.append(QList<TextRun>());
            if (!pieces[i].isEmpty())
                paragraph.lines.last().append(runOf(pieces[i], fragment.charFormat()));
        }
    }
    return paragraph;
}

} // namespace

QList<RichParagraph> RichParagraphs::of(const QString &html)
{
    QTextDocument document;
    readHtmlFragment(html, document);
    QList<RichParagraph> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.text().trimmed().isEmpty())
            paragraphs.append(paragraphOf(block));
    }
    return paragraphs;
}

} // namespace tessaly
