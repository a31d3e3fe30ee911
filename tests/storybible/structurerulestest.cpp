/*
 * Checks the structure rules that need neither a database nor a model: timeline alerts, the
 * rule-based outline, the presence flags and the id of a story act. Inputs are built by hand and
 * results compared whole, so the order of alerts and lines matters as much as their content.
 */
#include "storybible/structurerules.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

Record named(const char *id, const char *name)
{
    return {{"id", id}, {"name", name}};
}

// Each chapter is a list of character names with one location, and each alert is a name followed
// by the two places in story order.
struct TimelineCase
{
    const char *intent;
    std::vector<ChapterTags> chapters;
    std::vector<TimelineAlert> alerts;
};

class TimelineAlerts : public ::testing::TestWithParam<TimelineCase>
{
};

TEST_P(TimelineAlerts, ComparesTheFirstLocationsOfTheFirstTwoTaggedChapters)
{
    // The characters are the same for all cases, so an alert for 蘇晴 can appear only where a case
    // tags her.
    const std::vector<Record> characters{named("c1", "林風"), named("c2", "蘇晴")};
    EXPECT_EQ(timelineAlerts(characters, GetParam().chapters), GetParam().alerts);
}

const QString kHill = QStringLiteral("青雲門");
const QString kTown = QStringLiteral("落霞鎮");
const QString kSea = QStringLiteral("東海");
const QString kLin = QStringLiteral("林風");

// For each character, the first two chapters that tag them decide. Hill, hill, sea gives no alert
// although the third place differs, while an untagged chapter between two tagged ones is passed
// over. The tag 林風兒 doesn't count for 林風, as names must match whole. Alerts follow the order of
// the characters: the last case tags 蘇晴 first, but 林風 still leads.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineAlerts,
    ::testing::Values(
        TimelineCase{"TwoPlacesGiveOneAlert", {{{kLin}, kHill}, {{kLin}, kTown}}, {{kLin, kHill, kTown}}},
        TimelineCase{"AThirdChapterChangesNothing",
                     {{{kLin}, kHill}, {{kLin}, kTown}, {{kLin}, kSea}},
                     {{kLin, kHill, kTown}}},
        TimelineCase{"OnlyTheFirstTwoCount", {{{kLin}, kHill}, {{kLin}, kHill}, {{kLin}, kSea}}, {}},
        TimelineCase{"UntaggedChaptersAreSkipped",
                     {{{kLin}, kHill}, {{}, kSea}, {{kLin}, kTown}},
                     {{kLin, kHill, kTown}}},
        TimelineCase{"AMissingLocationIsNoAlert", {{{kLin}, kHill}, {{kLin}, {}}}, {}},
        TimelineCase{"OneChapterIsNoAlert", {{{kLin}, kHill}}, {}},
        TimelineCase{"TheNameMustBeATagOfItsOwn",
                     {{{QStringLiteral("林風兒")}, kHill}, {{QStringLiteral("林風兒")}, kTown}},
                     {}},
        TimelineCase{"CharactersInIdOrder",
                     {{{QStringLiteral("蘇晴"), kLin}, kHill}, {{kLin, QStringLiteral("蘇晴")}, kTown}},
                     {{kLin, kHill, kTown}, {QStringLiteral("蘇晴"), kHill, kTown}}}),
    [](const ::testing::TestParamInfo<TimelineCase> &info) { return std::string(info.param.intent); });

// value() returns an empty string for an index outside 0 to 3. If ruleOutline() passed 4 for the
// fifth chapter, its bullet would have no label and the test below would fail.
QString actLabel(int act)
{
    return QStringList{QStringLiteral("Opening"), QStringLiteral("Middle"), QStringLiteral("Climax"),
                       QStringLiteral("Ending")}
        .value(act);
}

TEST(RuleOutline, ChaptersFromTheFourthOnAreUnderTheEnding)
{
    std::vector<Record> chapters;
    for (int i = 1; i <= 6; ++i)
        chapters.push_back({{"title", "Ch" + std::to_string(i)}, {"summary", "S" + std::to_string(i)}});
    const QStringList lines =
        ruleOutline(chapters, actLabel, QStringLiteral("Structure")).split(QLatin1Char('\n'));
    // Six chapters at three lines each (act, title, summary) make 18. A trailing newline would add
    // a nineteenth, empty line. The bullets stand at the multiples of three.
    ASSERT_EQ(lines.size(), 18);
    const QStringList bullets{lines[0], lines[3], lines[6], lines[9], lines[12], lines[15]};
    EXPECT_EQ(bullets,
              (QStringList{"• Opening", "• Middle", "• Climax", "• Ending", "• Ending", "• Ending"}));
    EXPECT_EQ(lines[16], QStringLiteral("  - Ch6"));
    EXPECT_EQ(lines[17], QStringLiteral("  - S6"));
}

TEST(RuleOutline, UntitledChaptersAreNumberedAndEmptySummariesDotted)
{
    const std::vector<Record> chapters{{{"title", "夜雨"}, {"summary", ""}}, Record::object()};
    // The second record has no fields at all. Its title becomes the given word with the chapter's
    // position counted from 1, and an absent summary is treated like an empty one.
    EXPECT_EQ(ruleOutline(chapters, actLabel, QStringLiteral("Structure")),
              QStringLiteral("• Opening\n  - 夜雨\n  - ...\n• Middle\n  - Structure 2\n  - ..."));
    EXPECT_EQ(ruleOutline({}, actLabel, QStringLiteral("Structure")), QString());
}

TEST(StructurePresence, AnArcCountsOnlyWithAStageThatIsNotBlank)
{
    EXPECT_FALSE(arcHasContent({{"beginning", " \n"}, {"middle", ""}}));
    EXPECT_FALSE(arcHasContent(Record::object()));
    EXPECT_TRUE(arcHasContent({{"ending", "成為掌門"}}));
    EXPECT_FALSE(StructurePresence{}.any());
    EXPECT_TRUE(StructurePresence{.contradictions = true}.any());
}

// The id follows from the book and the act, so a book has one id per act and the record can be
// found without a search.
TEST(StoryActId, IsTheBookIdAHyphenAndTheAct)
{
    EXPECT_EQ(storyActId(QStringLiteral("b1"), QStringLiteral("climax")), QStringLiteral("b1-climax"));
}

} // namespace
} // namespace tessaly
