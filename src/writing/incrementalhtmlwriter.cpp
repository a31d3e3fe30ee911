#include "writing/incrementalhtmlwriter.h"

#include "writing/htmlfragmentwriter.h"

#include <QTextBlock>
#include <QTextDocument>

namespace tessaly {

namespace {

// Entries of blocks that no walk reached any more are dropped once they outnumber the live ones.
constexpr int vanishedSlack = 64;

} // namespace

IncrementalHtmlWriter::IncrementalHtmlWriter(QTextDocument *document, richtext::Features features)
    : QObject(document)
    , m_document(*document)
    , m_features(features)
{
    // A document reports contentsChange only once it has a layout.
    document->documentLayout();
    connect(document, &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { forgetBlocks(position, added); });
}

QString IncrementalHtmlWriter::html()
{
    assemble();
    return m_html;
}

int IncrementalHtmlWriter::wordCount()
{
    assemble();
    return m_tally.words;
}

void IncrementalHtmlWriter::forgetBlocks(int position, int added)
{
    m_assembled = false;
    const int end = position + added;
    for (QTextBlock block = m_document.findBlock(position); block.isValid() && block.position() <= end;
         block = block.next()) {
        const size_t index = size_t(block.fragmentIndex());
        if (index < m_blocks.size())
            forget(m_blocks[index]);
    }
}

void IncrementalHtmlWriter::forget(BlockEntry &entry)
{
    if (!entry.known)
        return;
    entry = BlockEntry();
    --m_known;
}

void IncrementalHtmlWriter::assemble()
{
    if (m_assembled)
        return;
    ++m_walk;
    QString out;
    out.reserve(m_html.size() + vanishedSlack);
    WordTally tally;
    int live = 0;
    // Container tags decode to no text, so the blocks' tallies alone add up to the whole count.
    writeHtmlFragment(out, m_document, [&](QString &html, const QTextBlock &block, bool inList) {
        const BlockEntry &entry = entryFor(block, inList);
        html += entry.markup;
        tally += entry.tally;
        ++live;
    });
    m_html = std::move(out);
    m_tally = tally;
    m_assembled = true;
    if (m_known > 2 * live + vanishedSlack)
        dropVanishedBlocks();
}

const IncrementalHtmlWriter::BlockEntry &IncrementalHtmlWriter::entryFor(const QTextBlock &block, bool inList)
{
    const size_t index = size_t(block.fragmentIndex());
    if (index >= m_blocks.size())
        m_blocks.resize(index + 1);
    BlockEntry &entry = m_blocks[index];
    // Joining or leaving a list, which changes the markup, is a change of the block's format.
    if (!entry.known) {
        writeHtmlBlock(entry.markup, block, inList, m_features);
        entry.tally = tallyChapterHtml(entry.markup);
        entry.known = true;
        ++m_known;
    }
    entry.lastWalk = m_walk;
    return entry;
}

void IncrementalHtmlWriter::dropVanishedBlocks()
{
    for (BlockEntry &entry : m_blocks) {
        if (entry.lastWalk != m_walk)
            forget(entry);
    }
}

} // namespace tessaly
