#include "writing/wordcount.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

struct WordCase
{
    const char *name;
    const char *text;
    int words;
};

class CountWords : public ::testing::TestWithParam<WordCase>
{
};

TEST_P(CountWords, CountsIdeographsKanaAndLatinRuns)
{
    EXPECT_EQ(countWords(QString::fromUtf8(GetParam().text)), GetParam().words);
}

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

INSTANTIATE_TEST_SUITE_P(
    Html, ChapterPlainText,
    ::testing::Values(HtmlCase{"Empty", "", ""},
                      HtmlCase{"Paragraphs", "<p>Hello&nbsp;world</p><p>再見</p>", "Hello world\n\n再見"},
                      HtmlCase{"LineBreaks", "a<br>b<BR/>c<br />d", "a\nb\nc\nd"},
                      HtmlCase{"TagsRemovedWithoutSpace", "<p>為<strong>什</strong>麼</p>", "為什麼"},
                      // &amp; is decoded last, so an escaped entity stays an entity.
                      HtmlCase{"EntitiesInOrder", "&lt;b&gt; &amp;lt; &quot;", "<b> &lt; &quot;"},
                      HtmlCase{"TrimsFullWidthSpace", "<p>\u3000\u3000第一段</p>", "第一段"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WordCount, CountsTheStoredHtmlOfAChapter)
{
    EXPECT_EQ(countWords(chapterPlainText(QStringLiteral("<p>Hello&nbsp;world</p><p>再見</p>"))), 4);
    // Without decoding, "&nbsp;" would glue the words into one run plus "nbsp".
    EXPECT_EQ(countWords(QStringLiteral("Hello&nbsp;world")), 3);
}

} // namespace
} // namespace tessaly
