/*
 * Applies seeded runs of random edits to one document and, after each edit, compares what an
 * IncrementalHtmlWriter gives with a full write and a fresh word count. RandomEdits owns both the
 * document and the random generator, so the choice of an edit and the positions, texts and options
 * inside it come from one sequence. The writer is made once, after the starting chapter is read,
 * and lives through all the steps. A fault in what it keeps between edits therefore shows at the
 * step that caused it or at a later one.
 */
#include "writing/incrementalhtmlwriter.h"
#include "writing/editorcommands.h"
#include "writing/htmlfragmentreader.h"
#include "writing/htmlfragmentwriter.h"
#include "writing/wordcount.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace tessaly {
namespace {

using richtext::Mark;

// Holds escaped text, a link, a rule, a nested list, a code block ending in a line feed and an
// aligned paragraph, so even the first edits can hit these structures.
const QString startingChapter = QStringLiteral(
    "<h1>第一章 The road</h1><p>他抬起頭, looking <strong>up</strong> at <em>the gate</em>.</p>"
    "<blockquote><p>quoted <a target=\"_blank\" rel=\"noopener noreferrer nofollow\" "
    "href=\"https://example.com/?a&amp;b\">link</a></p></blockquote><hr>"
    "<ul><li><p>one</p></li><li><p>two</p><ol><li><p>inner</p></li></ol></li></ul>"
    "<pre><code>x &lt; y\n</code></pre><p style=\"text-align: center\">end<br>line</p>");

// A document edited at random places by the editor's own commands and by raw cursor edits.
class RandomEdits
{
public:
    // The same seed replays the same edits on the same standard library. Another library may turn
    // the generator's numbers into other picks, as the distribution's algorithm is not fixed by
    // the standard.
    explicit RandomEdits(unsigned seed)
        : m_random(seed)
    {
        readHtmlFragment(startingChapter, m_document, {richtext::chapterFeatures, false});
    }

    QTextDocument &document() { return m_document; }

    // Both ends are included, so an array index needs size - 1 as its high end, and low must not
    // exceed high.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    // characterCount() includes the final block separator, so the last valid position is one less.
    // An empty document counts 1 and gives position 0.
    int anyPosition() { return pick(0, m_document.characterCount() - 1); }

    QTextCursor cursorAt(int position)
    {
        QTextCursor cursor(&m_document);
        cursor.setPosition(position);
        return cursor;
    }

    // Often within one block, sometimes across many.
    QTextCursor anySelection()
    {
        const int anchor = anyPosition();
        // One draw in four may reach across the whole document; the others stay within 12
        // characters of the anchor.
        const int spread = pick(0, 3) == 0 ? m_document.characterCount() : 12;
        QTextCursor cursor = cursorAt(anchor);
        // The bound keeps the moved end inside the document: anchor 3 with an offset of -10 gives
        // -7, which becomes 0. The cursor may end up before its anchor, and an offset of 0 leaves
        // the selection empty.
        cursor.setPosition(qBound(0, anchor + pick(-spread, spread), m_document.characterCount() - 1),
                           QTextCursor::KeepAnchor);
        return cursor;
    }

    QString anyText()
    {
        // Word joins, entities, a character outside the basic plane and line breaks.
        static const QString texts[] = {
            QStringLiteral("abc"),        QStringLiteral("don't "),    QStringLiteral("天地玄黃"),
            QStringLiteral("\U00020000"), QStringLiteral("a&b<c>\"d"), QStringLiteral("\u00A0"),
            QStringLiteral("x\u2028y"),   QStringLiteral(" "),         QStringLiteral("-_'9")};
        return texts[pick(0, std::size(texts) - 1)];
    }

private:
    std::mt19937 m_random;
    QTextDocument m_document;
};

using Edit = std::function<void(RandomEdits &)>;

// Each entry must cope with whatever state the earlier steps left, including an undo with nothing
// to undo. The first member is printed when a check fails. Adding or reordering entries changes
// what every seed does.
const std::pair<const char *, Edit> edits[] = {
    {"type or replace", [](RandomEdits &e) { e.anySelection().insertText(e.anyText()); }},
    {"remove", [](RandomEdits &e) { e.anySelection().removeSelectedText(); }},
    {"split block", [](RandomEdits &e) { e.cursorAt(e.anyPosition()).insertBlock(); }},
    {"join blocks",
     [](RandomEdits &e) {
         QTextCursor cursor = e.cursorAt(e.anyPosition());
         cursor.movePosition(QTextCursor::EndOfBlock);
         // At the end of a block the next character is the block separator, so deleting it merges
         // the following block into this one. In the last block there is nothing to delete.
         cursor.deleteChar();
     }},
    {"paste paragraphs",
     [](RandomEdits &e) {
         QTextCursor cursor = e.cursorAt(e.anyPosition());
         // Grouping makes up to 80 paragraphs one undo step, so a later undo takes the whole paste
         // out at once.
         cursor.beginEditBlock();
         for (int i = e.pick(1, 80); i > 0; --i) {
             cursor.insertText(e.anyText());
             cursor.insertBlock();
         }
         cursor.endEditBlock();
     }},
    {"line break",
     [](RandomEdits &e) {
         QTextCursor c = e.anySelection();
         editing::insertLineBreak(c);
     }},
    {"bold",
     [](RandomEdits &e) {
         QTextCursor c = e.anySelection();
         editing::toggleMark(c, Mark::Bold);
     }},
    {"italic",
     [](RandomEdits &e) {
         QTextCursor c = e.anySelection();
         editing::toggleMark(c, Mark::Italic);
     }},
    {"link",
     [](RandomEdits &e) {
         QTextCursor c = e.anySelection();
         // One draw in three passes an empty address. The other address has a '>', which, if left
         // raw in the attribute, ends the tag early for the word count.
         editing::setLink(c, e.pick(0, 2) == 0 ? QString() : QStringLiteral("https://example.com/?a>b"));
     }},
    {"heading",
     [](RandomEdits &e) {
         QTextCursor c = e.anySelection();
         editing::toggleHeading(c, e.pick(1, 6));
     }},
    {"paragraph",
     [](RandomEdits &e) {
         QTextCursor c = e.anySelection();
         editing::setParagraph(c);
     }},
    {"alignment",
     [](RandomEdits &e) {
         static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                    Qt::AlignJustify};
         QTextCursor c = e.anySelection();
         // The bound 3 is the last index of the four alignments and has to grow with the array.
         editing::setAlignment(c, alignments[e.pick(0, 3)]);
     }},
    {"quote",
     [](RandomEdits &e) {
         QTextCursor c = e.anySelection();
         editing::toggleQuote(c);
     }},
    {"list",
     [](RandomEdits &e) {
         QTextCursor c = e.anySelection();
         editing::toggleList(c, e.pick(0, 1) == 0 ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
     }},
    {"code block",
     [](RandomEdits &e) {
         QTextCursor c = e.anySelection();
         editing::toggleCodeBlock(c);
     }},
    {"rule",
     [](RandomEdits &e) {
         QTextCursor c = e.cursorAt(e.anyPosition());
         editing::insertRule(c);
     }},
    {"undo", [](RandomEdits &e) { e.document().undo(); }},
    {"redo", [](RandomEdits &e) { e.document().redo(); }},
};

class IncrementalHtmlWriterEdits : public ::testing::TestWithParam<unsigned>
{
};

// The assertions end the run at the first mismatch, so the step and name printed belong to the
// edit after which the results first differed.
TEST_P(IncrementalHtmlWriterEdits, AgreesWithAFullWriteAfterEveryEdit)
{
    RandomEdits script(GetParam());
    auto *writer = new IncrementalHtmlWriter(&script.document(), richtext::chapterFeatures);
    for (int step = 0; step < 400; ++step) {
        const auto &[name, edit] = edits[script.pick(0, std::size(edits) - 1)];
        edit(script);
        const QString expected = writeHtmlFragment(script.document());
        const std::string expectedUtf8 = expected.toStdString();
        // Either form may be the first asked for after an edit; the count follows from both.
        if (step % 2 == 0) {
            ASSERT_EQ(writer->htmlUtf8(), expectedUtf8) << "step " << step << ": " << name;
        }
        // On odd steps this is the first thing asked of the writer after the edit, so the count
        // must be right without either form of the HTML having been fetched.
        ASSERT_EQ(writer->wordCount(), countWords(chapterPlainText(expected)))
            << "step " << step << ": " << name;
        ASSERT_EQ(writer->html().toStdString(), expectedUtf8) << "step " << step << ": " << name;
        // On even steps this asks for the same form a second time with no edit in between, so a
        // repeated request must give the same result.
        ASSERT_EQ(writer->htmlUtf8(), expectedUtf8) << "step " << step << ": " << name;
    }
}

// Six seeds of 400 steps make 2,400 edits, and each seed is a test of its own that can be run
// alone.
INSTANTIATE_TEST_SUITE_P(Seeds, IncrementalHtmlWriterEdits, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

} // namespace
} // namespace tessaly
