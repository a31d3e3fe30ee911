/*
 * Exercises the formatting commands behind a rich-text editor by running each on a QTextDocument
 * and comparing the HTML written back. A test loads markup through the reader, places or stretches
 * the returned cursor, calls commands on it and checks the writer's output, so a failure can lie
 * in the reader and writer as well as in the command. Commands within a test share one document
 * and one cursor, so every step starts from the text and the selection the step before it left.
 */
#include "writing/editorcommands.h"
#include "writing/htmlfragmentreader.h"
#include "writing/htmlfragmentwriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

using editing::BlockStyle;
using richtext::Mark;

class EditorCommands : public ::testing::Test
{
protected:
    // Reads the markup before placing the cursor, since the position counts characters of the
    // loaded text, with one for each paragraph boundary. The cursor comes back without a
    // selection; its anchor stays at this position when a test later moves it with KeepAnchor.
    QTextCursor load(const QString &html, int position = 0)
    {
        readHtmlFragment(html, m_document);
        QTextCursor cursor(&m_document);
        cursor.setPosition(position);
        return cursor;
    }
    QString html() const { return writeHtmlFragment(m_document); }

    // Cursors from load() point into this document, so it has to outlive them. The test framework
    // builds a new fixture for each test, which keeps text and formats from carrying over.
    QTextDocument m_document;
};

TEST_F(EditorCommands, HeadingTogglesBackToParagraph)
{
    // Position 2 lies inside "Title", so the commands have to find the whole block from a bare
    // caret, and "Body" has to stay as it is.
    QTextCursor cursor = load(QStringLiteral("<h1>Title</h1><p>Body</p>"), 2);
    EXPECT_EQ(editing::blockStyleAt(cursor), BlockStyle::Heading1);
    editing::toggleHeading(cursor, 1);
    EXPECT_EQ(html(), QStringLiteral("<p>Title</p><p>Body</p>"));
    EXPECT_EQ(editing::blockStyleAt(cursor), BlockStyle::Body);
    editing::toggleHeading(cursor, 2);
    EXPECT_EQ(html(), QStringLiteral("<h2>Title</h2><p>Body</p>"));
    editing::setParagraph(cursor);
    EXPECT_EQ(html(), QStringLiteral("<p>Title</p><p>Body</p>"));
}

TEST_F(EditorCommands, BlockStyleOfQuoteAndRule)
{
    QTextCursor cursor = load(QStringLiteral("<blockquote><p>q</p></blockquote><hr><p>x</p>"));
    EXPECT_EQ(editing::blockStyleAt(cursor), BlockStyle::Quote);
    cursor.setPosition(m_document.findBlockByNumber(1).position());
    EXPECT_EQ(editing::blockStyleAt(cursor), BlockStyle::SceneBreak);
}

TEST_F(EditorCommands, QuoteWrapsAndUnwrapsTheSelectedBlocks)
{
    QTextCursor cursor = load(QStringLiteral("<p>a</p><p>b</p><p>c</p>"));
    // Block 1 starts at position 2, after "a" and its paragraph boundary, so this selects from 0
    // to 3: all of "a" and "b", and nothing of "c".
    cursor.setPosition(m_document.findBlockByNumber(1).position() + 1, QTextCursor::KeepAnchor);
    editing::toggleQuote(cursor);
    EXPECT_EQ(html(), QStringLiteral("<blockquote><p>a</p><p>b</p></blockquote><p>c</p>"));
    editing::toggleQuote(cursor);
    EXPECT_EQ(html(), QStringLiteral("<p>a</p><p>b</p><p>c</p>"));
}

TEST_F(EditorCommands, MarksToggleOverTheSelection)
{
    QTextCursor cursor = load(QStringLiteral("<p>one <strong>two</strong></p>"));
    // Selects all seven characters, of which just the last three are bold. A partly bold selection
    // counts as not bold, so the first toggle extends the mark over everything instead of clearing
    // it, and the second one removes it.
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    EXPECT_FALSE(editing::markActive(cursor, Mark::Bold));
    editing::toggleMark(cursor, Mark::Bold);
    EXPECT_EQ(html(), QStringLiteral("<p><strong>one two</strong></p>"));
    EXPECT_TRUE(editing::markActive(cursor, Mark::Bold));
    editing::toggleMark(cursor, Mark::Bold);
    editing::toggleMark(cursor, Mark::Strike);
    EXPECT_EQ(html(), QStringLiteral("<p><s>one two</s></p>"));
}

TEST_F(EditorCommands, AlignmentOnParagraphsAndHeadings)
{
    QTextCursor cursor = load(QStringLiteral("<h1>t</h1><p>p</p>"));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    editing::setAlignment(cursor, Qt::AlignHCenter);
    EXPECT_EQ(html(),
              QStringLiteral("<h1 style=\"text-align: center\">t</h1><p style=\"text-align: center\">p</p>"));
    // Left is the default alignment and is written without a style, so setting it brings back the
    // bare tags.
    editing::setAlignment(cursor, Qt::AlignLeft);
    EXPECT_EQ(html(), QStringLiteral("<h1>t</h1><p>p</p>"));
}

TEST_F(EditorCommands, InsertingBlocks)
{
    QTextCursor cursor = load(QStringLiteral("<p>a</p><p>b</p>"), 1);
    editing::insertRule(cursor);
    EXPECT_EQ(html(), QStringLiteral("<p>a</p><hr><p>b</p>"));
    // A paragraph already follows the rule, so the cursor moves into it and no empty one is added.
    EXPECT_EQ(cursor.block().text(), QStringLiteral("b"));
    editing::insertParagraphAbove(cursor);
    EXPECT_EQ(html(), QStringLiteral("<p>a</p><hr><p></p><p>b</p>"));
    // The cursor has to sit in the new empty paragraph: the "x" typed here ends up between the
    // rule and "b" in the last check.
    cursor.insertText(QStringLiteral("x"));
    cursor.setPosition(0);
    editing::insertParagraphBelow(cursor);
    cursor.insertText(QStringLiteral("y"));
    // One call inserts two U+2014 characters, the doubled dash of Chinese typesetting, as the
    // expected text shows.
    editing::insertEmDash(cursor);
    editing::insertLineBreak(cursor);
    EXPECT_EQ(html(), QStringLiteral("<p>a</p><p>y\u2014\u2014<br></p><hr><p>x</p><p>b</p>"));
}

TEST_F(EditorCommands, RuleAtTheEndLeavesAParagraphToWriteIn)
{
    // With the caret at the end of the last paragraph nothing follows the rule, so insertRule has
    // to add a paragraph and move the cursor there; otherwise "next" would have no place after the
    // rule.
    QTextCursor cursor = load(QStringLiteral("<p>end</p>"), 3);
    editing::insertRule(cursor);
    cursor.insertText(QStringLiteral("next"));
    EXPECT_EQ(html(), QStringLiteral("<p>end</p><hr><p>next</p>"));
}

TEST_F(EditorCommands, ListsAndCodeBlocks)
{
    QTextCursor cursor = load(QStringLiteral("<p>a</p><p>b</p>"));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    editing::toggleList(cursor, QTextListFormat::ListDisc);
    EXPECT_EQ(html(), QStringLiteral("<ul><li><p>a</p></li><li><p>b</p></li></ul>"));
    editing::toggleList(cursor, QTextListFormat::ListDisc);
    EXPECT_EQ(html(), QStringLiteral("<p>a</p><p>b</p>"));
    // Drops the selection that covered both paragraphs, so just the first becomes a code block.
    cursor.setPosition(0);
    editing::toggleCodeBlock(cursor);
    EXPECT_EQ(html(), QStringLiteral("<pre><code>a</code></pre><p>b</p>"));
}

TEST_F(EditorCommands, WebAddressesBecomeLinks)
{
    QTextCursor cursor =
        load(QStringLiteral("<p>see https://example.com/a, www.test.org and mailto:me@x.io or "
                            "file:///etc/passwd</p>"));
    editing::linkWebAddresses(cursor, 0, m_document.characterCount());
    const QString link =
        QStringLiteral("<a target=\"_blank\" rel=\"noopener noreferrer nofollow\" href=\"%1\">%2</a>");
    EXPECT_EQ(html(), QStringLiteral("<p>see ") + link.arg("https://example.com/a", "https://example.com/a") +
                          QStringLiteral(", ") + link.arg("https://www.test.org", "www.test.org") +
                          QStringLiteral(" and ") + link.arg("mailto:me@x.io", "mailto:me@x.io") +
                          QStringLiteral(" or file:///etc/passwd</p>"));
}

} // namespace
} // namespace tessaly
