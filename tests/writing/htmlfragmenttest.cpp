/*
 * Pins down the HTML that chapters are stored in, by reading fragments into a QTextDocument and
 * writing them back out. Text already in the stored form must return character for character,
 * while foreign, pasted or broken markup must settle into that form without losing its words. The
 * last cases cover plain text without tags, which is turned into the same HTML before it reaches
 * the reader.
 */
#include "writing/htmlfragmentreader.h"
#include "writing/htmlfragmentwriter.h"
#include "writing/legacytext.h"

#include "deepmarkup.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Reads as stored content, not as a paste (the false), and writes with the same features, so a
// feature that is off is off in both directions.
QString roundTrip(const QString &html, richtext::Features features = richtext::chapterFeatures)
{
    QTextDocument document;
    readHtmlFragment(html, document, {features, false});
    return writeHtmlFragment(document, features);
}

// One sample of the format. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores; the html is UTF-8.
struct FormatRow
{
    const char *name;
    const char *html;
};

class StoredFormatRoundTrip : public ::testing::TestWithParam<FormatRow>
{
};

// The comparison is exact, so each row must already be spelled as the writer spells it, down to
// attribute order and entities.
TEST_P(StoredFormatRoundTrip, WritesBackWhatItRead)
{
    const QString html = QString::fromUtf8(GetParam().html);
    EXPECT_EQ(roundTrip(html), html);
}

// Some rows fix choices that are easy to break: quotes are escaped inside an href but left plain
// in text, a no-break space is written as &nbsp;, and a mark that ends partway through another is
// closed and opened again, as in NestedMarks.
INSTANTIATE_TEST_SUITE_P(
    EveryRowOfTheFormat, StoredFormatRoundTrip,
    ::testing::Values(
        FormatRow{"Paragraph", "<p>第一章　風起雲湧, plain text</p>"},
        FormatRow{"EmptyParagraph", "<p>Before</p><p></p><p>After</p>"},
        FormatRow{"Headings", "<h1>One</h1><h2>Two</h2><h3>Three</h3><h4>Four</h4><h5>Five</h5><h6>Six</h6>"},
        FormatRow{"Blockquote", "<blockquote><p>Quoted</p><p>twice</p></blockquote><p>out</p>"},
        FormatRow{"NestedBlockquote",
                  "<blockquote><p>a</p><blockquote><p>b</p></blockquote><p>c</p></blockquote>"},
        FormatRow{"BulletList", "<ul><li><p>one</p></li><li><p>two</p></li></ul>"},
        FormatRow{
            "NestedLists",
            "<ol><li><p>one</p></li><li><p>two</p><ul><li><p>inner</p></li><li><p>more</p></li></ul></li>"
            "<li><p>three</p></li></ol>"},
        FormatRow{"ListInQuote", "<blockquote><p>a</p><ul><li><p>b</p></li></ul></blockquote>"},
        FormatRow{"AdjacentLists", "<ul><li><p>a</p></li></ul><ol><li><p>b</p></li></ol>"},
        FormatRow{"CodeBlock",
                  "<pre><code>let a = 1;\n  if (a &lt; 2 &amp;&amp; b &gt; 3) {}\n</code></pre>"},
        FormatRow{"HorizontalRule", "<p>Before</p><hr><p>After</p>"},
        FormatRow{"LineBreak", "<p>Line one<br>Line two<br><br>after blank</p>"},
        FormatRow{
            "Marks",
            "<p><strong>bold</strong> <em>italic</em> <u>under</u> <s>strike</s> <code>x &lt; y</code></p>"},
        FormatRow{"NestedMarks", "<p><strong>bold <em>both</em></strong><em> italic</em></p>"},
        FormatRow{"Link", "<p>see <a target=\"_blank\" rel=\"noopener noreferrer nofollow\" "
                          "href=\"https://example.com/?a=1&amp;b=&quot;2&quot;\">the site</a>.</p>"},
        FormatRow{"LinkWithMarks", "<p><a target=\"_blank\" rel=\"noopener noreferrer nofollow\" "
                                   "href=\"https://a.b\">x<strong>y</strong></a></p>"},
        FormatRow{"Span", "<p><span style=\"color: #958DF1\">tinted</span> text</p>"},
        FormatRow{"Alignment", "<p style=\"text-align: center\">c</p><h2 style=\"text-align: right\">r</h2>"
                               "<p style=\"text-align: justify\">j</p>"},
        FormatRow{"Escapes", "<p>a &amp; b &lt;tag&gt; \"quoted\" 'single' &nbsp;x</p>"},
        FormatRow{"WhiteSpaceKept", "<p>two  spaces\tand a trailing one </p>"}),
    [](const ::testing::TestParamInfo<FormatRow> &info) { return std::string(info.param.name); });

// A QTextDocument has at least one block even when nothing was read, and that block is written as
// a paragraph. Stored input of spaces alone counts as nothing.
TEST(StoredFormat, EmptyInputIsOneEmptyParagraph)
{
    EXPECT_EQ(roundTrip(QString()), QStringLiteral("<p></p>"));
    EXPECT_EQ(roundTrip(QStringLiteral("   ")), QStringLiteral("<p></p>"));
}

TEST(StoredFormat, UnknownMarkupIsDroppedAndItsTextKept)
{
    // Script and style go together with their contents, while font, div and table lose only their
    // tags; the table cell's text becomes a paragraph of its own.
    EXPECT_EQ(roundTrip(QStringLiteral(
                  "<div class=\"x\"><p>Hi <font color=red>there</font><script>alert(1)</script>"
                  "</p><img src=\"a.png\"><table><tr><td>cell</td></tr></table></div>"
                  "<style>p{}</style>")),
              QStringLiteral("<p>Hi there</p><p>cell</p>"));
    // Older tags are written back under their stored equivalents, b as strong, i as em and del as
    // s. A span with no style has nothing to keep and disappears.
    EXPECT_EQ(roundTrip(QStringLiteral("<p><b>b</b><i>i</i><del>d</del><span>plain</span></p>")),
              QStringLiteral("<p><strong>b</strong><em>i</em><s>d</s>plain</p>"));
    EXPECT_EQ(roundTrip(QStringLiteral("<ul><li>bare item</li></ul>")),
              QStringLiteral("<ul><li><p>bare item</p></li></ul>"));
    // Left is the default alignment, so it is not written; the colour and class on a paragraph are
    // dropped.
    EXPECT_EQ(roundTrip(QStringLiteral("<p style=\"color: red; text-align: left\" class=\"c\">left</p>")),
              QStringLiteral("<p>left</p>"));
}

TEST(StoredFormat, ScriptAddressesLoseTheirLink)
{
    // The second address starts with a space, so the scheme has to be recognised past leading
    // white space. In both cases the link goes and its text stays.
    EXPECT_EQ(roundTrip(QStringLiteral(
                  "<p><a href=\"javascript:alert(1)\">x</a><a href=\" data:text/html,y\">y</a></p>")),
              QStringLiteral("<p>xy</p>"));
}

TEST(StoredFormat, CompactFieldDropsSpansAndAlignment)
{
    EXPECT_EQ(roundTrip(QStringLiteral(
                            "<h2 style=\"text-align: center\">t</h2><p><span style=\"color: red\">s</span>"
                            "<strong>b</strong></p>"),
                        richtext::compactFeatures),
              QStringLiteral("<h2>t</h2><p>s<strong>b</strong></p>"));
}

TEST(StoredFormat, HeadingDisplayIsNotReadAsBold)
{
    // The heading's first fragment really is bold in the document, for display. If the writer took
    // that weight for a mark, the title would come back wrapped in strong and change on its first
    // save.
    QTextDocument document;
    readHtmlFragment(QStringLiteral("<h1>Title</h1>"), document);
    EXPECT_EQ(document.begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(writeHtmlFragment(document), QStringLiteral("<h1>Title</h1>"));
}

TEST(StoredFormat, PastedMarkupCollapsesWhiteSpaceAndDropsSpans)
{
    // The true marks the input as pasted, so line breaks and runs of spaces shrink to one space,
    // and the white space around blocks vanishes. Stored text keeps its spaces, as the
    // WhiteSpaceKept row shows.
    QTextDocument document;
    readHtmlFragment(
        QStringLiteral("<html><body>\n  <p>  a\n   <span style=\"font-family: Arial\">b</span>  </p>\n"
                       "<p>c</p></body></html>"),
        document, {richtext::chapterFeatures, true});
    EXPECT_EQ(writeHtmlFragment(document), QStringLiteral("<p>a b</p><p>c</p>"));
}

// A stray </body> or a second <body> leaves the rest of the text beside the first body; it is
// read all the same, stored or pasted.
TEST(StoredFormat, TextAfterTheBodyIsKept)
{
    for (const bool pasted : {false, true}) {
        QTextDocument document;
        EXPECT_TRUE(readHtmlFragment(QStringLiteral("one</body><p>two</p></head><body>three"), document,
                                     {richtext::chapterFeatures, pasted}));
        // Plain text puts a newline between blocks, so this expects three separate paragraphs in
        // source order, not just the three words.
        EXPECT_EQ(document.toPlainText(), QStringLiteral("one\ntwo\nthree"));
    }
    // The title inside the head is not body text and must not turn up as a paragraph.
    EXPECT_EQ(
        roundTrip(QStringLiteral("<html><head><title>t</title></head><body><p>a</p></body><p>b</p></html>")),
        QStringLiteral("<p>a</p><p>b</p>"));
}

// The parser reads a prefixed rule or break tag as an element that holds the text after it.
TEST(StoredFormat, TextInsideAnEmptyElementIsKept)
{
    // A fragment and the text its reading must end with. Only the ending is compared, since a rule
    // may leave something of its own ahead of the text.
    struct Case
    {
        QString html;
        QString text;
    };
    const Case cases[] = {{QStringLiteral("<o:hr>p"), QStringLiteral("p")},
                          {QStringLiteral("<p>keep<h:br>lost</p>"), QStringLiteral("keep\nlost")},
                          {QStringLiteral("<p>a<h:br><b>b</b>c</p><p>d</p>"), QStringLiteral("a\nbc\nd")}};
    for (const Case &row : cases) {
        for (const bool pasted : {false, true}) {
            QTextDocument document;
            EXPECT_TRUE(readHtmlFragment(row.html, document, {richtext::chapterFeatures, pasted}));
            EXPECT_TRUE(document.toPlainText().endsWith(row.text))
                << row.html.toStdString() << " read as " << document.toPlainText().toStdString();
        }
    }
}

class DeepMarkupRead : public ::testing::TestWithParam<test::DeepMarkup>
{
};

// Markup nested past the parser's usual limit is read whole, stored or pasted, and a second read
// of what was written keeps it too.
TEST_P(DeepMarkupRead, KeepsEveryWord)
{
    // Words are compared rather than whole text, because nesting may split the blocks differently
    // from the sample's own layout.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (const bool pasted : {false, true}) {
        QTextDocument document;
        EXPECT_TRUE(readHtmlFragment(GetParam().html(), document, {richtext::chapterFeatures, pasted}));
        EXPECT_EQ(document.toPlainText().split(space, Qt::SkipEmptyParts), GetParam().words());
        QTextDocument again;
        // The second read uses the default options, and here the plain text must match exactly, so
        // what was written is stable as well as complete.
        EXPECT_TRUE(readHtmlFragment(writeHtmlFragment(document), again));
        EXPECT_EQ(again.toPlainText(), document.toPlainText());
    }
}

INSTANTIATE_TEST_SUITE_P(PastTheParserLimit, DeepMarkupRead, ::testing::ValuesIn(test::deepMarkups),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LegacyText, LinesAndBlankLinesBecomeParagraphs)
{
    // One newline becomes a line break and a blank line starts a new paragraph. The final <b never
    // closes, so it counts as text and is escaped.
    const QString stored = QStringLiteral("Line one\nLine two\n\n<b");
    EXPECT_FALSE(containsMarkup(stored));
    EXPECT_EQ(legacyTextToHtml(stored), QStringLiteral("<p>Line one<br>Line two</p><p>&lt;b</p>"));

    QTextDocument document;
    readHtmlFragment(storedContentToHtml(stored), document);
    ASSERT_EQ(document.blockCount(), 2);
    // Qt holds a line break inside a block as U+2028, so two lines joined by br are still one
    // block.
    EXPECT_EQ(document.begin().text(), QStringLiteral("Line one\u2028Line two"));
    EXPECT_EQ(document.lastBlock().text(), QStringLiteral("<b"));
    EXPECT_EQ(writeHtmlFragment(document), QStringLiteral("<p>Line one<br>Line two</p><p>&lt;b</p>"));
}

TEST(LegacyText, EscapesAndSplitting)
{
    // Input of white space alone gives an empty string, not an empty paragraph.
    EXPECT_EQ(legacyTextToHtml(QStringLiteral(" \n\t ")), QString());
    // A run of blank lines splits only once, and newlines at either end add no paragraphs. Quotes
    // are escaped here, though the fragment writer leaves them plain in text.
    EXPECT_EQ(legacyTextToHtml(QStringLiteral("\n\nA & \"B\" 'c' > d\n\n\n\nE\n")),
              QStringLiteral("<p>A &amp; &quot;B&quot; &#39;c&#39; &gt; d</p><p>E</p>"));
}

// A tag needs a name directly after < or </ and a closing > on the same line. So "a <b c" fails
// for want of the >, "1 < 2 > 0" for the space after <, and "<b\n>" for the line break.
TEST(LegacyText, MarkupNeedsATagShape)
{
    EXPECT_TRUE(containsMarkup(QStringLiteral("x <p>y")));
    EXPECT_TRUE(containsMarkup(QStringLiteral("</em>")));
    EXPECT_TRUE(containsMarkup(QStringLiteral("a <b c")) == false);
    EXPECT_FALSE(containsMarkup(QStringLiteral("1 < 2 > 0")));
    EXPECT_FALSE(containsMarkup(QStringLiteral("<b\n>")));
    // Content that already has markup is passed through as it is, not escaped a second time.
    EXPECT_EQ(storedContentToHtml(QStringLiteral("<p>x</p>")), QStringLiteral("<p>x</p>"));
}

} // namespace
} // namespace tessaly
