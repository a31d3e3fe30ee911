/*
 * Tests the text search at two levels: the positions a matcher finds under each option, and the
 * one-line context a book search builds around a hit. Both go through TextMatcher, which takes the
 * query and options once and is then applied to a text.
 */
#include "writing/textmatcher.h"
#include "writing/booksearch.h"

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

struct MatchCase
{
    const char *name;
    QString query;
    SearchOptions options;
    QString text;
    std::vector<qsizetype> positions;
};

class TextMatcherTest : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(TextMatcherTest, FindsWhereTheOptionsSay)
{
    std::vector<qsizetype> positions;
    for (const TextMatcher::Match &match :
         TextMatcher(GetParam().query, GetParam().options).matches(GetParam().text))
        positions.push_back(match.position);
    EXPECT_EQ(positions, GetParam().positions);
}

// "aaaa" gives 0 and 2 for "aa" because the search goes on after the end of a match. Chinese has
// no spaces between words, so the whole-word option must still find 風 inside 林風起.
INSTANTIATE_TEST_SUITE_P(
    Options, TextMatcherTest,
    ::testing::Values(MatchCase{"CaseIgnoredByDefault", "rain", {}, "Rain, rain", {0, 6}},
                      MatchCase{"MatchCase", "rain", {.matchCase = true}, "Rain, rain", {6}},
                      MatchCase{
                          "WholeWordSkipsPartsOfWords", "rain", {.wholeWord = true}, "rainbow rain", {8}},
                      MatchCase{"WholeWordLeavesChineseAlone", "風", {.wholeWord = true}, "林風起", {1}},
                      MatchCase{"MatchesDoNotOverlap", "aa", {}, "aaaa", {0, 2}},
                      MatchCase{"ScriptsDifferByDefault", "剑", {}, "拔劍", {}},
                      MatchCase{"EitherScriptMatchesBoth", "剑", {.eitherScript = true}, "拔劍 拔剑", {1, 4}},
                      MatchCase{"EmptyQueryFindsNothing", "", {}, "text", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BookSearchTest, ContextsSitOnOneLineAroundTheMatch)
{
    const std::vector<BookSearch::Hit> hits = BookSearch::hitsIn(
        QStringLiteral("first line\nthe sword falls"), TextMatcher(QStringLiteral("sword"), {}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].context, QStringLiteral("first line the sword falls"));
    // The line break became a space, so "sword" sits at offset 15 of the context; offset and
    // length have to refer to the context.
    EXPECT_EQ(hits[0].context.mid(hits[0].offset, hits[0].length), QStringLiteral("sword"));
}

} // namespace
} // namespace tessaly::test
