#pragma once

#include "writing/richtextformat.h"
#include "writing/wordcount.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace tessaly {

// The stored HTML and the word count of one document, kept per block so that after an edit only
// the blocks it touched are written and counted again. They always equal what
// writeHtmlFragment(document) and countWords(chapterPlainText(html)) give for the document now;
// the HTML is also at hand in UTF-8, as it is stored, without converting the whole text.
// It learns of edits from the document's contentsChange, so it must be created before anything
// that reads it in answer to that signal connects to it.
class IncrementalHtmlWriter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IncrementalHtmlWriter)

public:
    // A child of the document, gone with it.
    IncrementalHtmlWriter(QTextDocument *document, richtext::Features features);

    QTextDocument *document() const { return &m_document; }
    QString html();
    std::string htmlUtf8();
    int wordCount();

private:
    struct BlockEntry
    {
        QString markup;
        std::string utf8;
        WordTally tally;
        bool known = false;
        quint32 lastWalk = 0;
    };

    void forgetBlocks(int position, int added);
    void forget(BlockEntry &entry);
    // Writes the fragment with `append` for each block, taking the count on the way.
    void walk(QString &out, const std::function<void(QString &out, const BlockEntry &entry)> &append);
    const BlockEntry &entryFor(const QTextBlock &block, bool inList);
    void dropVanishedBlocks();

    QTextDocument &m_document;
    richtext::Features m_features;
    // By QTextBlock::fragmentIndex(), which stays with a block for its life. A removed block's
    // index may go to a new block, but a new block always lies in the range of the change that
    // made it, so its index is forgotten before anything reads it.
    std::vector<BlockEntry> m_blocks;
    int m_known = 0;
    quint32 m_walk = 0;
    bool m_htmlCurrent = false;
    QString m_html;
    size_t m_utf8Size = 0;
    bool m_tallyCurrent = false;
    WordTally m_tally;
};

} // namespace tessaly
