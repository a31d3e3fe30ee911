#include "writing/incrementalhtmlwriter.h"

#include "store/record.h"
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
    if (!m_htmlCurrent) {
        QString out;
        out.reserve(m_html.size() + vanishedSlack);
        walk(out, [](QString &html, const BlockEntry &entry) { html += entry.markup; });
        m_html = std::move(out);
        m_htmlCurrent = true;
    }
    return m_html;
}

std::string IncrementalHtmlWriter::htmlUtf8()
{
    std::string utf8;
    utf8.reserve(m_utf8Size + vanishedSlack);
    // The quote and list tags come as text between the blocks; they are few and short.
    const auto moveTags = [&utf8](QString &tags) {
        if (!tags.isEmpty())
            utf8 += toUtf8(tags);
        tags.clear();
    };
    QString tags;
    walk(tags, [&](QString &between, const BlockEntry &entry) {
        moveTags(between);
        utf8 += entry.utf8;
    });
    moveTags(tags);
    m_utf8Size = utf8.size();
    return utf8;
}

int IncrementalHtmlWriter::wordCount()
{
    if (!m_tallyCurrent)
        html();
    return m_tally.words;
}

void IncrementalHtmlWriter::forgetBlocks(int position, int added)
{
    m_htmlCurrent = false;
    m_tallyCurrent = false;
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

void IncrementalHtmlWriter::walk(QString &out,
                                 const std::function<void(QString &out, const BlockEntry &entry)> &append)
{
    ++m_walk;
    WordTally tally;
    int live = 0;
    // Container tags decode to no text, so the blocks' tallies alone add up to the whole count.
    writeHtmlFragment(out, m_document, [&](QString &html, const QTextBlock &block, bool inList) {
        const BlockEntry &entry = entryFor(block, inList);
        append(html, entry);
        tally += entry.tally;
        ++live;
    });
    m_tally = tally;
    m_tallyCurrent = true;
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
        entry.utf8 = toUtf8(entry.markup);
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
