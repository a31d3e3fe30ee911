/*
 * Checks word counting over chapter text at three levels: counting plain text, turning stored HTML
 * into plain text, and tallying HTML piece by piece. Table-driven suites feed each level its own
 * cases, and one plain test chains the HTML conversion into the counter. The last suite ties them
 * together: the tallies of the pieces, added in order, must equal the count of the joined HTML.
 */
#include "writing/wordcount.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessaly {
namespace {

struct WordCase
{
    // Becomes the test name suffix, so GoogleTest needs it non-empty, unique within the table and
    // made of ASCII letters and digits.
    const char *name;
    const char *text;
    int words;
};

class CountWords : public ::testing::TestWithParam<WordCase>
{
};

TEST_P(CountWords, CountsIdeographsKanaAndLatinRuns)
{
    // The literal's bytes are decoded as UTF-8, so the compiler must emit narrow strings in that
    // encoding or the non-ASCII cases fail.
    EXPECT_EQ(countWords(QString::fromUtf8(GetParam().text)), GetParam().words);
}

// Each ideograph or kana counts one, and so does each unbroken Latin run. MixedScripts gives 你, 好,
// "world", "It's" and "2024", hence 5. A character outside the run set still ends a run: "naïve"
// leaves "na" and "ve", hence 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, CountWords,
    ::testing::Values(WordCase{"Empty", "", 0}, WordCase{"MixedScripts", "你好，world! It's 2024.", 5},
                      WordCase{"Kana", "ひらがなカタカナ", 8},
                      // The prolonged sound mark belongs to no script of its own and counts nothing.
                      WordCase{"ProlongedSoundMark", "コーヒー", 2},
                      WordCase{"OutsideBasicPlane", "𠀀a𠀀", 3}, WordCase{"AccentSplitsRun", "naïve", 2},
                      WordCase{"HangulCountsNothing", "안녕 world", 1},
                      WordCase{"HyphenApostropheUnderscore", "well-known don't snake_case", 3},
                      WordCase{"IdeographSplitsRun", "abc中def", 3},
                      WordCase{"PunctuationAndAHyphenRun", "……！？、。--", 1},
                      WordCase{"FullWidthLatinCountsNothing", "ＡＢＣ", 0}),
    [](const auto &info) { return std::string(info.param.name); });

struct HtmlCase
{
    const char *name;
    const char *html;
    const char *plain;
};

class ChapterPlainText : public ::testing::TestWithParam<HtmlCase>
{
};

TEST_P(ChapterPlainText, FollowsTheChapterRule)
{
    EXPECT_EQ(chapterPlainText(QString::fromUtf8(GetParam().html)), QString::fromUtf8(GetParam().plain));
}

// Tags go before entities are decoded, so "&<b>lt;</b>x" first becomes "&lt;x" and then "<x". A
// break tag with attributes, or a paragraph end with a space before its bracket, vanishes without
// leaving a newline.
INSTANTIATE_TEST_SUITE_P(
    Html, ChapterPlainText,
    ::testing::Values(HtmlCase{"Empty", "", ""},
                      HtmlCase{"Paragraphs", "<p>Hello&nbsp;world</p><p>再見</p>", "Hello world\n\n再見"},
                      HtmlCase{"LineBreaks", "a<br>b<BR/>c<br />d", "a\nb\nc\nd"},
                      HtmlCase{"TagsRemovedWithoutSpace", "<p>為<strong>什</strong>麼</p>", "為什麼"},
                      // &amp; is decoded last, so an escaped entity stays an entity.
                      HtmlCase{"EntitiesInOrder", "&lt;b&gt; &amp;lt; &quot;", "<b> &lt; &quot;"},
                      HtmlCase{"TrimsFullWidthSpace", "<p>\u3000\u3000第一段</p>", "第一段"},
                      HtmlCase{"EntitySplitByATag", "&<b>lt;</b>x", "<x"},
                      HtmlCase{"OnlyBareBreaksAndParagraphEndsBreak",
                               "a<br class=\"x\">b<P>c</P >d</P>e<BR / >f", "abcd\n\nef"},
                      HtmlCase{"OnlyAsciiSpaceInABreak", "a<br\u0085>b<br\t/>c", "ab\nc"},
                      HtmlCase{"AnglesThatAreNoTag", "1 <> 2 < 3", "1 <> 2 < 3"},
                      HtmlCase{"AngleBeforeATag", "a<<br>b", "a<\nb"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WordCount, CountsTheStoredHtmlOfAChapter)
{
    // Two Latin runs plus two ideographs make 4; the paragraph break adds nothing.
    EXPECT_EQ(countWords(chapterPlainText(QStringLiteral("<p>Hello&nbsp;world</p><p>再見</p>"))), 4);
    // Without decoding, "&nbsp;" would glue the words into one run plus "nbsp".
    EXPECT_EQ(countWords(QStringLiteral("Hello&nbsp;world")), 3);
}

struct PiecesCase
{
    const char *name;
    // Pieces stand in document order. UTF-16 literals let a piece hold half of a surrogate pair,
    // which valid UTF-8 cannot express.
    std::vector<const char16_t *> pieces;
    int words;
};

class TallyOfPieces : public ::testing::TestWithParam<PiecesCase>
{
};

// Each piece is what the writer gives for one block or the container tags between blocks.
TEST_P(TallyOfPieces, AddsUpToTheCountOfTheWhole)
{
    QString whole;
    // Starts from an empty tally, which must add nothing to the result.
    WordTally sum;
    for (const char16_t *piece : GetParam().pieces) {
        const QString html = QString::fromUtf16(piece);
        whole += html;
        // Adding word totals alone would not do: "abc" and "def" in adjacent headings count 1
        // each, yet the joined text "abcdef" is 1 word. The sum therefore depends on piece order
        // and on what each piece has at its edges.
        sum += tallyChapterHtml(html);
    }
    EXPECT_EQ(countWords(chapterPlainText(whole)), GetParam().words);
    // Both results are held to the written number instead of to each other, so an error common to
    // both paths still shows.
    EXPECT_EQ(sum.words, GetParam().words);
}

// Pieces holding only tags must let a run pass through: "ab", a rule, an empty heading and "cd"
// make the single word "abcd". In CodeBlockJoinsARun, "x = 1" followed by "2y" reads as "x = 12y",
// hence 2.
INSTANTIATE_TEST_SUITE_P(
    Joins, TallyOfPieces,
    ::testing::Values(
        PiecesCase{"ParagraphsSplitRuns", {u"<p>abc</p>", u"<p>def</p>"}, 2},
        // Only a paragraph's end and a line break decode to a separator.
        PiecesCase{"HeadingsBackToBackJoinARun", {u"<h1>abc</h1>", u"<h2>def</h2>"}, 1},
        PiecesCase{
            "RuleAndEmptyHeadingBetweenRuns", {u"<h1>ab</h1>", u"<hr>", u"<h2></h2>", u"<h3>cd</h3>"}, 1},
        PiecesCase{
            "ContainerTagsBetweenRuns",
            {u"<h1>ab</h1>", u"<blockquote>", u"<ul><li>", u"<h2>cd</h2>", u"</li></ul>", u"</blockquote>"},
            1},
        PiecesCase{"CodeBlockJoinsARun", {u"<pre><code>x = 1</code></pre>", u"<h2>2y</h2>"}, 2},
        PiecesCase{"LineBreakEndsARun", {u"<h1>ab<br></h1>", u"<h2>cd</h2>"}, 2},
        PiecesCase{"NoBreakSpaceEndsARun", {u"<h1>ab&nbsp;</h1>", u"<h2>cd</h2>"}, 2},
        PiecesCase{"EscapedEntityStaysText", {u"<h1>a&amp;lt;</h1>", u"<h2>b</h2>"}, 3},
        PiecesCase{"LessThanInText", {u"<h1>a&lt;</h1>", u"<h2>b&gt;c</h2>"}, 3},
        // A raw '>' in an attribute ends the tag early; the rest of the tag reads as text.
        PiecesCase{"AttributeWithGreaterThan",
                   {u"<h1><a target=\"_blank\" rel=\"noopener noreferrer nofollow\" href=\"x>y\">z</a></h1>",
                    u"<h2>w</h2>"},
                   2},
        PiecesCase{"Ideographs", {u"<h1>天地</h1>", u"<hr>", u"<h2>玄黃 ok</h2>"}, 5},
        PiecesCase{"OutsideBasicPlane", {u"<h1>\U00020000a</h1>", u"<h2>b\U00020000</h2>"}, 3},
        // Halves of a pair cut apart by blocks count nothing, and the tags around them nothing either.
        PiecesCase{"SurrogatePairCutByBlocks",
                   {u"<h1>a\xD840</h1>", u"<hr>",
                    u"<h2>\xDC00"
                    u"b</h2>"},
                   2},
        PiecesCase{"TrimmedEnds", {u"<p>\u3000\u3000ab</p>", u"<p> </p>"}, 1},
        PiecesCase{"OnlyContainers", {u"<ul><li>", u"</li></ul>"}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tessaly
