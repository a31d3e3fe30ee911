/*
 * Checks how chapter text is reshaped into plain text for publishing platforms. Tidying works on
 * one paragraph, fixing spaces, dots, punctuation and optionally quotes, and reports where each
 * kept character came from. Chapter layout starts from stored HTML, drops blank paragraphs,
 * indents the rest and can put a numbered title on top.
 */
#include "writing/platformtext.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// One paragraph before and after tidying. cornerQuotes defaults to false, so only rows that end in
// true have their quotes converted.
struct TidyCase
{
    const char *name;
    const char *paragraph;
    const char *tidied;
    bool cornerQuotes = false;
};

class TidyParagraph : public ::testing::TestWithParam<TidyCase>
{
};

TEST_P(TidyParagraph, FollowsThePlatformRules)
{
    const TidiedParagraph out =
        PlatformText::tidy(QString::fromUtf8(GetParam().paragraph), GetParam().cornerQuotes);
    EXPECT_EQ(out.text.toStdString(), GetParam().tidied);
    // Sources run parallel to the text, one index for each QChar, even where characters were
    // removed or replaced.
    ASSERT_EQ(out.sources.size(), out.text.size());
}

// Punctuation is converted by what stands before it: in "3.14,人口" the comma follows a digit and
// stays, while in "你好,世界" it follows a Chinese character and changes. Three dots make an ellipsis,
// but two become two full stops. Quotes change only as a pair, so an unclosed one stays.
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, TidyParagraph,
    ::testing::Values(
        TidyCase{"TrimsIdeographicIndent", "\u3000\u3000 他走了。 ", "他走了。"},
        TidyCase{"OnlySpacesIsDropped", " \u3000\t", ""},
        TidyCase{"DotsBecomeEllipsis", "他说...好。。。。", "他说……好……"},
        TidyCase{"TwoDotsStay", "等等..", "等等。。"},
        TidyCase{"SpaceBetweenChineseRemoved", "他 走  了", "他走了"},
        TidyCase{"SpaceRunsCollapse", "Hello \t  world 中文  test", "Hello world 中文 test"},
        TidyCase{"PunctuationAfterChinese", "你好,世界.真的?是!注意:好;", "你好，世界。真的？是！注意：好；"},
        TidyCase{"SpaceAfterConvertedCommaCloses", "你好, 世界", "你好，世界"},
        TidyCase{"LatinPunctuationStays", "Hi, there. Really? Yes!", "Hi, there. Really? Yes!"},
        TidyCase{"NumbersStay", "圆周率是 3.14,人口 1,000 人", "圆周率是 3.14,人口 1,000 人"},
        TidyCase{"AddressesStay", "网址 https://example.com/a.b?x=1 和 me@mail.org",
                 "网址 https://example.com/a.b?x=1 和 me@mail.org"},
        TidyCase{"BracketsAroundChinese", "见 (附录) 和 (note)", "见（附录）和 (note)"},
        TidyCase{"QuotesLeftWithoutSwitch", "他说\"你好\"", "他说\"你好\""},
        TidyCase{"StraightQuotesBecomeCorners", "他说\"你好\"", "他说「你好」", true},
        TidyCase{"CurlyQuotesNest", "他说“她说‘走’了”", "他说「她说『走』了」", true},
        TidyCase{"StraightQuotesNestInCurly", "他说“她说\"走\"了”", "他说「她说『走』了」", true},
        TidyCase{"LatinQuotesStay", "He said \"hello\" 然后", "He said \"hello\" 然后", true},
        TidyCase{"ApostropheIsNoQuote", "It’s “他的”", "It’s 「他的」", true},
        TidyCase{"UnclosedQuoteStays", "他说\"你好", "他说\"你好", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PlatformText, SourcesPointAtTheCharactersKept)
{
    const TidiedParagraph out = PlatformText::tidy(QStringLiteral("  他 说..."), false);
    EXPECT_EQ(out.text, QStringLiteral("他说……"));
    // The input has 他 at 2, 说 at 4 and dots at 5 to 7. The skipped spaces leave gaps in the
    // indexes, and both halves of the ellipsis point to the first dot.
    EXPECT_EQ(out.sources, (QList<int>{2, 4, 5, 5}));
}

struct ChapterCase
{
    const char *name;
    PublishingOptions options;
    const char *title;
    const char *text;
};

class ChapterText : public ::testing::TestWithParam<ChapterCase>
{
};

TEST_P(ChapterText, IndentsJoinsAndTitlesParagraphs)
{
    // One chapter serves all layouts. Its first paragraph already has an indent, which must not be
    // doubled; the blank one must leave no line; and the br must split its paragraph in two.
    const QString html =
        QStringLiteral("<p>\u3000\u3000第一段。</p><p> </p><h2>小标题</h2><p>上行<br>下行</p>"
                       "<ul><li>条目</li></ul><blockquote><p>引文</p></blockquote>");
    EXPECT_EQ(PlatformText::chapterFromHtml(html, GetParam().options, 12, QString::fromUtf8(GetParam().title))
                  .toStdString(),
              GetParam().text);
}

// singleLineBreaks affects only the gaps between paragraphs: the title keeps a blank line after
// it. The title " 重逢 " is trimmed before it joins 第12章.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ChapterText,
    ::testing::Values(
        ChapterCase{"BlankLines",
                    {},
                    "",
                    "\u3000\u3000第一段。\n\n\u3000\u3000小标题\n\n\u3000\u3000上行\n\n\u3000\u3000下行\n\n"
                    "\u3000\u3000条目\n\n\u3000\u3000引文"},
        ChapterCase{"SingleLineBreaks",
                    {.singleLineBreaks = true},
                    "",
                    "\u3000\u3000第一段。\n\u3000\u3000小标题\n\u3000\u3000上行\n\u3000\u3000下行\n"
                    "\u3000\u3000条目\n\u3000\u3000引文"},
        ChapterCase{
            "TitleLine",
            {.singleLineBreaks = true, .titleLine = true},
            " 重逢 ",
            "第12章 重逢\n\n\u3000\u3000第一段。\n\u3000\u3000小标题\n\u3000\u3000上行\n\u3000\u3000下行\n"
            "\u3000\u3000条目\n\u3000\u3000引文"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PlatformText, TitleLineKeepsANumberedTitleAndNamesAnEmptyOne)
{
    EXPECT_EQ(PlatformText::titleLine(3, QStringLiteral("第3章 开端")), QStringLiteral("第3章 开端"));
    EXPECT_EQ(PlatformText::titleLine(3, QString()), QStringLiteral("第3章"));
    // A title counts as numbered only if its number is the chapter's own; 第12章 on chapter 1 is
    // treated as an ordinary title and gets the prefix.
    EXPECT_EQ(PlatformText::titleLine(1, QStringLiteral("第12章")), QStringLiteral("第1章 第12章"));
}

// With no paragraphs left, the blank line that would follow the title is omitted too.
TEST(PlatformText, EmptyChapterWithTitleIsTheTitleAlone)
{
    EXPECT_EQ(PlatformText::chapterFromHtml(QStringLiteral("<p> </p>"), {.titleLine = true}, 2, QString()),
              QStringLiteral("第2章"));
}

} // namespace
} // namespace tessaly
