/*
 * Rewrites the paragraphs of a rich text document by the platform rules while the kept characters
 * hold their formats. tidiedBlock() works out a paragraph's new text with a source offset for each
 * character, or nothing when the text would stay the same. needed() stops at the first paragraph
 * that differs, while apply() goes through the document backwards and replaces or removes those
 * that do. Both ask the same function, so they agree on what counts as a change.
 */
#include "writing/chaptertidy.h"

#include "writing/platformtext.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace tessaly {

namespace {

// A block's text after the rules, each character with the offset in the block of the character
// whose format it takes.
std::optional<TidiedParagraph> tidiedBlock(const QTextBlock &block, bool cornerQuotes)
{
    const QString text = block.text();
    TidiedParagraph out;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QChar::LineSeparator, start);
        if (end < 0)
            end = text.size();
        const TidiedParagraph line = PlatformText::tidy(text.mid(start, end - start), cornerQuotes);
        if (!line.text.isEmpty()) {
            // A separator is added only between lines that have text, so blank lines inside a
            // paragraph vanish. It takes the format of the separator just before the current line:
            // for "ab", two separators and "c", the sources are 0, 1, 3 and 4.
            if (!out.text.isEmpty()) {
                out.text.append(QChar::LineSeparator);
                out.sources.append(int(start - 1));
            }
            out.text.append(line.text);
            // The offsets from tidy() count from the start of the line, so the line's own start is
            // added.
            for (int source : line.sources)
                out.sources.append(int(start) + source);
        }
        start = end + 1;
    }
    if (out.text == text)
        return std::nullopt;
    return out;
}

QList<QTextCharFormat> characterFormats(const QTextBlock &block)
{
    // The length of a block counts its closing separator, so the list has one slot more than the
    // text has characters.
    QList<QTextCharFormat> formats(block.length());
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int offset = fragment.position() - block.position();
        for (int i = 0; i < fragment.length(); ++i)
            formats[offset + i] = fragment.charFormat();
    }
    return formats;
}

void removeBlock(QTextCursor &cursor, const QTextBlock &block)
{
    // Removing a paragraph takes one separator with it, here its own, so the next paragraph moves
    // up into its place.
    if (block.next().isValid()) {
        cursor.setPosition(block.position());
        cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
    } else if (block.previous().isValid()) {
        // The last paragraph gives up the separator before it instead: at position 10 with length
        // 4, the selection runs from 9 to 13.
        cursor.setPosition(block.position() - 1);
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
}

// Runs of characters of one format are inserted together.
void replaceBlockText(QTextCursor &cursor, const QTextBlock &block, const TidiedParagraph &tidied)
{
    // The formats are read first, because removing the text takes the fragments that carry them
    // away.
    const QList<QTextCharFormat> formats = characterFormats(block);
    cursor.setPosition(block.position());
    // The selection stops short of the closing separator, so the block itself stays and keeps its
    // paragraph format.
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    for (qsizetype i = 0; i < tidied.text.size();) {
        const QTextCharFormat &format = formats.at(tidied.sources.at(i));
        qsizetype end = i + 1;
        while (end < tidied.text.size() && formats.at(tidied.sources.at(end)) == format)
            ++end;
        cursor.insertText(tidied.text.mid(i, end - i), format);
        i = end;
    }
}

} // namespace

bool ChapterTidy::needed(const QTextDocument &document, bool cornerQuotes)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (tidiedBlock(block, cornerQuotes))
            return true;
    }
    return false;
}

bool ChapterTidy::apply(QTextDocument &document, bool cornerQuotes)
{
    QTextCursor cursor(&document);
    bool changed = false;
    // From the end, so the positions of the blocks still to do stay as they are.
    for (int number = document.blockCount() - 1; number >= 0; --number) {
        const QTextBlock block = document.findBlockByNumber(number);
        const std::optional<TidiedParagraph> tidied = tidiedBlock(block, cornerQuotes);
        if (!tidied)
            continue;
        // The edit block opens at the first change, so a document that needs none gets no undo
        // step; the end below is matched to it by the same flag.
        if (!changed)
            cursor.beginEditBlock();
        changed = true;
        // A paragraph tidied down to nothing is removed, but a document has at least one block, so
        // a sole paragraph is only emptied.
        if (tidied->text.isEmpty() && document.blockCount() > 1)
            removeBlock(cursor, block);
        else
            replaceBlockText(cursor, block, *tidied);
    }
    if (changed)
        cursor.endEditBlock();
    return changed;
}

} // namespace tessaly
