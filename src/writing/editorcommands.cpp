/*
 * Reads and changes the formatting of a rich text document through a QTextCursor: marks, block
 * kinds, lists, rules and links. Character changes go through transformRange, which splits the
 * selection into evenly formatted pieces; changes of kind, quote depth and alignment go through
 * reformatBlocks, which swaps the format of whole blocks. Both work on a cursor of their own
 * inside one edit block, so a command is undone in one step and the caller keeps its selection.
 * The look of the text is worked out from the block format, so the block format has to be set
 * first.
 */
#include "writing/editorcommands.h"

#include "writing/weblinks.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <functional>
#include <vector>

namespace tessaly::editing {
namespace {

using richtext::BlockKind;

// A stretch of evenly formatted text in document positions; to is the first position after it. It
// comes from one fragment, so it lies within one block.
struct Range
{
    int from;
    int to;
    QTextCharFormat format;
};

// The character formats of the selection, cut at its ends.
std::vector<Range> selectedRanges(const QTextCursor &cursor)
{
    std::vector<Range> ranges;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const QTextDocument *document = cursor.document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // With a selection from 3 to 8 and fragments at 0 to 5 and 5 to 12, the ranges are 3
            // to 5 and 5 to 8. Paragraph breaks belong to no fragment, so selecting just a break
            // gives no range.
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            if (from < to)
                ranges.push_back({from, to, fragment.charFormat()});
        }
    }
    return ranges;
}

void transformRange(QTextCursor &cursor, int from, int to,
                    const std::function<void(QTextCharFormat &)> &change)
{
    QTextCursor range(cursor);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    // Collected before any edit: setting formats can split or join fragments, but it moves no
    // text, so the stored positions stay right.
    std::vector<Range> ranges = selectedRanges(range);
    QTextCursor edit(cursor.document());
    edit.beginEditBlock();
    for (Range &part : ranges) {
        change(part.format);
        // Runs after change so that it sees the new marks. The block at the start of the part
        // holds all of it.
        richtext::applyDisplay(part.format, cursor.document()->findBlock(part.from).blockFormat());
        edit.setPosition(part.from);
        edit.setPosition(part.to, QTextCursor::KeepAnchor);
        // Replaces the format instead of merging, because a merge could not take away a property
        // that change has cleared, such as the address of a link.
        edit.setCharFormat(part.format);
    }
    edit.endEditBlock();
}

// Whole blocks from the one with the selection's start through the one with its end, even if the
// selection only touches the first position of the last. Without a selection this is the caret's
// block alone.
std::vector<QTextBlock> selectedBlocks(const QTextCursor &cursor)
{
    std::vector<QTextBlock> blocks;
    const QTextDocument *document = cursor.document();
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid();
         block = block.next()) {
        blocks.push_back(block);
        if (block == last)
            break;
    }
    return blocks;
}

// Gives each selected block a new format; list membership stays and fonts follow the block.
void reformatBlocks(QTextCursor &cursor,
                    const std::function<QTextBlockFormat(const QTextBlockFormat &)> &change)
{
    QTextCursor edit(cursor.document());
    edit.beginEditBlock();
    for (const QTextBlock &block : selectedBlocks(cursor)) {
        const QTextBlockFormat old = block.blockFormat();
        QTextBlockFormat format = change(old);
        // The object index ties a block to its QTextList. A format built from scratch lacks it,
        // and setting that format would take the block out of its list.
        if (old.objectIndex() >= 0)
            format.setObjectIndex(old.objectIndex());
        edit.setPosition(block.position());
        edit.setBlockFormat(format);
        // Has to follow setBlockFormat: the block handle is live and reports the new format only
        // from here on.
        richtext::refreshBlockDisplay(block);
    }
    edit.endEditBlock();
}

QTextBlockFormat asKind(const QTextBlockFormat &old, BlockKind kind, int level)
{
    QTextBlockFormat format = richtext::blockFormat(kind, level, richtext::quoteDepth(old));
    // Only an alignment set on the block itself is carried over, so a default stays a default. A
    // centred paragraph that becomes a code block loses its centring.
    if ((kind == BlockKind::Paragraph || kind == BlockKind::Heading) &&
        old.hasProperty(QTextFormat::BlockAlignment))
        format.setAlignment(old.alignment());
    return format;
}

// With the default argument this gives the look of unmarked text in such a block, which new
// paragraphs use as their typing format.
QTextCharFormat displayFor(const QTextBlockFormat &block, QTextCharFormat format = {})
{
    richtext::applyDisplay(format, block);
    return format;
}

// Cuts at the end only, so the caller's start offset stays valid. "page)." becomes "page", and a
// word of punctuation alone becomes empty.
QString trimTrailingPunctuation(QString word)
{
    static const QString punctuation = QStringLiteral(".,;:!?)]}'\"，。；：！？）」』");
    while (!word.isEmpty() && punctuation.contains(word.back()))
        word.chop(1);
    return word;
}

} // namespace

// The order of the tests decides mixed cases: a level 1 heading inside a quote reports Heading1,
// but a rule inside a quote reports Quote. Outside quotes, other heading levels, list items and
// code blocks end up as Body.
BlockStyle blockStyleAt(const QTextCursor &cursor)
{
    const QTextBlockFormat format = cursor.block().blockFormat();
    const int level = richtext::headingLevel(format);
    if (level == 1)
        return BlockStyle::Heading1;
    if (level == 2)
        return BlockStyle::Heading2;
    if (richtext::quoteDepth(format) > 0)
        return BlockStyle::Quote;
    if (richtext::blockKind(format) == BlockKind::Rule)
        return BlockStyle::SceneBreak;
    return BlockStyle::Body;
}

bool markActive(const QTextCursor &cursor, richtext::Mark mark)
{
    if (!cursor.hasSelection())
        return richtext::hasMark(cursor.charFormat(), mark);
    const std::vector<Range> ranges = selectedRanges(cursor);
    // A selection may hold no text, for example a lone paragraph break. The loop below would then
    // report the mark as active with no character having it.
    if (ranges.empty())
        return false;
    for (const Range &range : ranges) {
        if (!richtext::hasMark(range.format, mark))
            return false;
    }
    return true;
}

Qt::Alignment alignmentAt(const QTextCursor &cursor)
{
    return cursor.block().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

void toggleMark(QTextCursor &cursor, richtext::Mark mark)
{
    // Decided once for the whole selection: if half of it is bold, the first call makes all of it
    // bold and the next one clears it all.
    const bool on = !markActive(cursor, mark);
    if (cursor.hasSelection()) {
        transformRange(cursor, cursor.selectionStart(), cursor.selectionEnd(),
                       [&](QTextCharFormat &format) { richtext::setMark(format, mark, on); });
        return;
    }
    QTextCharFormat format = cursor.charFormat();
    richtext::setMark(format, mark, on);
    richtext::applyDisplay(format, cursor.blockFormat());
    cursor.setCharFormat(format);
}

void setParagraph(QTextCursor &cursor)
{
    reformatBlocks(cursor, [](const QTextBlockFormat &old) { return asKind(old, BlockKind::Paragraph, 0); });
}

void toggleHeading(QTextCursor &cursor, int level)
{
    // The block at the cursor's position, which may be either end of the selection, decides for
    // all. With level 2, a level 2 heading there turns the selected blocks into paragraphs; a
    // level 1 heading there turns them into level 2 headings.
    const bool already = richtext::headingLevel(cursor.block().blockFormat()) == level;
    reformatBlocks(cursor, [&](const QTextBlockFormat &old) {
        return already ? asKind(old, BlockKind::Paragraph, 0) : asKind(old, BlockKind::Heading, level);
    });
}

void toggleCodeBlock(QTextCursor &cursor)
{
    const bool already = richtext::blockKind(cursor.block().blockFormat()) == BlockKind::CodeBlock;
    reformatBlocks(cursor, [&](const QTextBlockFormat &old) {
        return asKind(old, already ? BlockKind::Paragraph : BlockKind::CodeBlock, 0);
    });
}

void toggleQuote(QTextCursor &cursor)
{
    const bool quoted = richtext::quoteDepth(cursor.block().blockFormat()) > 0;
    reformatBlocks(cursor, [&](const QTextBlockFormat &old) {
        QTextBlockFormat format = old;
        // Each block moves one step from its own depth and stops at 0. When the cursor's block is
        // quoted, depths 0, 1 and 2 become 0, 0 and 1. Copying the old format keeps kind and
        // alignment.
        richtext::setQuoteDepth(format, qMax(0, richtext::quoteDepth(old) + (quoted ? -1 : 1)));
        return format;
    });
}

void toggleList(QTextCursor &cursor, QTextListFormat::Style style)
{
    const std::vector<QTextBlock> blocks = selectedBlocks(cursor);
    QTextList *current = cursor.block().textList();
    QTextCursor edit(cursor.document());
    edit.beginEditBlock();
    if (current != nullptr && current->format().style() == style) {
        for (const QTextBlock &block : blocks) {
            // The selection can reach into other lists or plain text, so each block leaves
            // whichever list it is in.
            if (QTextList *list = block.textList())
                list->remove(block);
            edit.setPosition(block.position());
            // Fetched after the removal, since an older copy would still carry the object index of
            // the list. Qt adds the list's indent to a block it removes, which is why the indent
            // goes back to 0.
            QTextBlockFormat format = block.blockFormat();
            format.setIndent(0);
            edit.setBlockFormat(format);
        }
    } else {
        QTextListFormat format;
        format.setStyle(style);
        // Read before the loop, because Qt deletes a list once its last block has left it. Keeping
        // the indent lets a nested list change its style without moving outwards.
        format.setIndent(current != nullptr ? current->format().indent() : 1);
        QTextList *list = nullptr;
        for (const QTextBlock &block : blocks) {
            edit.setPosition(block.position());
            if (QTextList *old = block.textList())
                old->remove(block);
            // Headings and code blocks become paragraphs on entering a list; their quote depth
            // stays.
            QTextBlockFormat plain = asKind(block.blockFormat(), BlockKind::Paragraph, 0);
            plain.setIndent(0);
            edit.setBlockFormat(plain);
            richtext::refreshBlockDisplay(block);
            // The first block founds the list and the others join it, so numbering runs through
            // the selection.
            if (list == nullptr)
                list = edit.createList(format);
            else
                list->add(block);
        }
    }
    edit.endEditBlock();
}

void setAlignment(QTextCursor &cursor, Qt::Alignment alignment)
{
    reformatBlocks(cursor, [&](const QTextBlockFormat &old) {
        QTextBlockFormat format = old;
        // Blocks of other kinds in the selection are passed over and keep their format.
        const BlockKind kind = richtext::blockKind(old);
        if (kind == BlockKind::Paragraph || kind == BlockKind::Heading)
            format.setAlignment(alignment);
        return format;
    });
}

void insertRule(QTextCursor &cursor)
{
    cursor.beginEditBlock();
    const QTextBlock block = cursor.block();
    const int depth = richtext::quoteDepth(block.blockFormat());
    const QTextBlockFormat rule = richtext::blockFormat(BlockKind::Rule, 0, depth);
    // A length of 1 is just the block's separator, so the block is empty. Such a paragraph becomes
    // the rule itself instead of staying as a blank line above it.
    if (block.length() == 1 && block.textList() == nullptr &&
        richtext::blockKind(block.blockFormat()) == BlockKind::Paragraph) {
        cursor.setBlockFormat(rule);
    } else {
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertBlock(rule, displayFor(rule));
    }
    const QTextBlock next = cursor.block().next();
    // The caret moves into the following block if there is one that is not a rule. Otherwise, as
    // at the end of the document, a new paragraph at the same quote depth gives it a place.
    if (next.isValid() && richtext::blockKind(next.blockFormat()) != BlockKind::Rule) {
        cursor.setPosition(next.position());
    } else {
        const QTextBlockFormat paragraph = richtext::blockFormat(BlockKind::Paragraph, 0, depth);
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertBlock(paragraph, displayFor(paragraph));
        cursor.setCharFormat(displayFor(paragraph));
    }
    cursor.endEditBlock();
}

void insertEmDash(QTextCursor &cursor)
{
    cursor.insertText(QStringLiteral("\u2014\u2014"));
}

void insertLineBreak(QTextCursor &cursor)
{
    // A line separator breaks the line within the block, so no new paragraph begins and the block
    // format stays in force.
    cursor.insertText(QString(QChar::LineSeparator));
}

void insertParagraphAbove(QTextCursor &cursor)
{
    QTextCursor edit(cursor.document());
    edit.setPosition(cursor.selectionStart());
    const QTextBlock block = edit.block();
    const QTextBlockFormat paragraph =
        richtext::blockFormat(BlockKind::Paragraph, 0, richtext::quoteDepth(block.blockFormat()));
    edit.beginEditBlock();
    edit.movePosition(QTextCursor::StartOfBlock);
    // Splitting at the start of the block pushes its text down into the inserted block, which gets
    // the old format and so the old list. What remains above is empty and is made into the new
    // paragraph.
    edit.insertBlock(block.blockFormat(), block.charFormat());
    edit.movePosition(QTextCursor::PreviousBlock);
    if (QTextList *list = edit.block().textList())
        list->remove(edit.block());
    // Set after leaving the list, as the removal itself writes an indent into the block format.
    edit.setBlockFormat(paragraph);
    edit.setBlockCharFormat(displayFor(paragraph));
    edit.setCharFormat(displayFor(paragraph));
    edit.endEditBlock();
    cursor = edit;
}

void insertParagraphBelow(QTextCursor &cursor)
{
    // Starts from the end of the selection and goes to the end of that block, so no text is split.
    // The new paragraph keeps the quote depth but joins no list.
    QTextCursor edit(cursor.document());
    edit.setPosition(cursor.selectionEnd());
    const QTextBlockFormat paragraph =
        richtext::blockFormat(BlockKind::Paragraph, 0, richtext::quoteDepth(edit.blockFormat()));
    edit.movePosition(QTextCursor::EndOfBlock);
    edit.insertBlock(paragraph, displayFor(paragraph));
    edit.setCharFormat(displayFor(paragraph));
    cursor = edit;
}

void setLink(QTextCursor &cursor, const QString &href)
{
    // Only the anchor properties change, so marks inside the link text survive. Without a
    // selection there are no ranges and nothing happens.
    transformRange(cursor, cursor.selectionStart(), cursor.selectionEnd(), [&](QTextCharFormat &format) {
        format.setAnchor(!href.isEmpty());
        if (href.isEmpty())
            format.clearProperty(QTextFormat::AnchorHref);
        else
            format.setAnchorHref(href);
    });
}

void linkWebAddresses(QTextCursor &cursor, int from, int to)
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    QTextDocument *document = cursor.document();
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (richtext::blockKind(block.blockFormat()) == BlockKind::CodeBlock)
            continue;
        const QString text = block.text();
        auto matches = word.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            const QString candidate = trimTrailingPunctuation(match.captured());
            // In a block at position 100, a 12-character word at offset 4 that loses one trailing
            // mark runs from 104 to 115. Linking changes no text, so offsets into the copied text
            // hold for the whole block.
            const int start = block.position() + int(match.capturedStart());
            const int end = start + int(candidate.size());
            // Overlap with the range is enough: a word that began before from is still linked
            // whole. Dropping empty candidates here also keeps start + 1 inside the word.
            if (end <= from || start >= to || candidate.isEmpty())
                continue;
            const std::optional<QString> href = webAddressHref(candidate);
            QTextCursor probe(document);
            // A cursor reports the format of the character before it, so start + 1 reads the
            // word's first character. A word that starts as a link or as inline code is left
            // alone.
            probe.setPosition(start + 1);
            if (!href || probe.charFormat().isAnchor() || probe.charFormat().boolProperty(richtext::MarkCode))
                continue;
            probe.setPosition(start);
            probe.setPosition(end, QTextCursor::KeepAnchor);
            setLink(probe, *href);
        }
    }
}

} // namespace tessaly::editing
