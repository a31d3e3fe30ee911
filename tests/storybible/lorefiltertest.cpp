/*
 * Runs passesLoreFilter() over one fixed record with a table of modes, filters and expected
 * results. The record holds different values in the fields of the two modes, so a row shows which
 * field is read: "c1" passes as an ability's character but not as an item's owner, which is "c2".
 */
#include "storybible/lorefilter.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

struct FilterCase
{
    const char *name;
    LoreMode mode;
    LoreFilter filter;
    bool passes;
};

// googletest finds this overload by the argument's type and prints the case's name instead of its
// bytes.
void PrintTo(const FilterCase &c, std::ostream *os)
{
    *os << c.name;
}

class LoreFilterTest : public ::testing::TestWithParam<FilterCase>
{
};

// The same fields on both kinds of record, so one row serves both modes.
const Record kRow = Record::parse(R"({"id":"r1","name":"Sky Sword","characterId":"c1",
    "ownerCharacterId":"c2","type":"attack","firstChapterId":"ch1","otherChapterIds":["ch2"]})");

TEST_P(LoreFilterTest, PassesOnlyWhenEveryFilterHolds)
{
    const FilterCase &c = GetParam();
    EXPECT_EQ(passesLoreFilter(kRow, c.mode, c.filter), c.passes);
}

// The filter's values stand in the order query, character, chapter, type, and an empty one
// excludes nothing. Chapter "ch2" passes an ability through otherChapterIds, but not an item. The
// names become test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Filters, LoreFilterTest,
    ::testing::Values(
        FilterCase{"noFilter", LoreMode::Abilities, {}, true},
        FilterCase{"queryTrimmedAnyCase", LoreMode::Items, {QStringLiteral("  sKY ")}, true},
        FilterCase{"queryElsewhere", LoreMode::Abilities, {QStringLiteral("shield")}, false},
        FilterCase{"abilityCharacter", LoreMode::Abilities, {{}, QStringLiteral("c1")}, true},
        FilterCase{"itemOwnerNotCharacterId", LoreMode::Items, {{}, QStringLiteral("c1")}, false},
        FilterCase{"itemOwner", LoreMode::Items, {{}, QStringLiteral("c2")}, true},
        FilterCase{"firstChapter", LoreMode::Items, {{}, {}, QStringLiteral("ch1")}, true},
        FilterCase{"abilityOtherAppearance", LoreMode::Abilities, {{}, {}, QStringLiteral("ch2")}, true},
        FilterCase{"itemOnlyByFirstChapter", LoreMode::Items, {{}, {}, QStringLiteral("ch2")}, false},
        FilterCase{"type", LoreMode::Abilities, {{}, {}, {}, QStringLiteral("attack")}, true},
        FilterCase{"otherType", LoreMode::Items, {{}, {}, {}, QStringLiteral("weapon")}, false},
        FilterCase{
            "allTogether",
            LoreMode::Abilities,
            {QStringLiteral("sword"), QStringLiteral("c1"), QStringLiteral("ch2"), QStringLiteral("attack")},
            true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tessaly
