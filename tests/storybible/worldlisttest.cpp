/*
 * Checks the plain functions behind the world list without a database or a widget: which entries
 * pass a filter, what a row shows, which categories exist, which entry the editor shows and how
 * the timeline boxes are ordered. Entries are built in memory by one helper, and each function
 * gets them directly as arguments. Tests that compare translated texts hold an English guard,
 * since the language is shared by the whole process.
 */
#include "storybible/worldlist.h"
#include "app/i18n.h"
#include "store/record.h"

#include <QCollator>
#include <QLocale>

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

// Starts from empty values, so that a test names just the fields it is about. A field passed in
// replaces the default of the same name.
Record entry(const char *id, const char *kind, Record fields = Record::object())
{
    Record record = {{"id", id},
                     {"kind", kind},
                     {"name", ""},
                     {"customCategory", ""},
                     {"tags", Record::array()},
                     {"description", ""},
                     {"linkedCharacterIds", Record::array()}};
    record.update(fields);
    return record;
}

struct FilterCase
{
    const char *name;
    // The values are, in this order, the kind, the search text, the tag and the id of a linked
    // character. An empty one does not narrow the list.
    WorldFilter filter;
    bool passes;
};

// The texts of the English table while alive.
class InEnglish final
{
public:
    // Remembers the language found, so that the destructor can put it back, even when a failed
    // assertion leaves the test early.
    InEnglish()
        : m_before(I18n::instance().language())
    {
        I18n::instance().setLanguage(QStringLiteral("en"));
    }
    ~InEnglish() { I18n::instance().setLanguage(m_before); }
    // A copy would set the language back a second time, perhaps while the first guard is still in
    // use.
    InEnglish(const InEnglish &) = delete;
    InEnglish &operator=(const InEnglish &) = delete;

private:
    QString m_before;
};

class WorldFilterTest : public ::testing::TestWithParam<FilterCase>
{
};

// A sword-school location described in stored HTML, tagged "Sword", linked to one character.
const Record kSchool = entry("a", "location",
                             {{"name", "Iron Hall"},
                              {"customCategory", ""},
                              {"description", "<p>A quiet school.</p>"},
                              {"tags", Record::array({"Sword", "north"})},
                              {"linkedCharacterIds", Record::array({"c1"})}});

TEST_P(WorldFilterTest, DecidesWhetherTheEntryIsListed)
{
    // The text of the description is handed over separately from the entry; here it is the stored
    // HTML as it stands.
    EXPECT_EQ(worldEntryPasses(kSchool, textField(kSchool, "description"), GetParam().filter),
              GetParam().passes);
}

// In the case that spans name and description the two spaces are needed: "Iron Hall", a space, the
// empty category, another space, then the description. The search "hall  <p>" matches across that
// gap, while a single space would not.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldFilterTest,
    ::testing::Values(FilterCase{"NoFilter", {"location", "", "", ""}, true},
                      FilterCase{"OtherKind", {"faction", "", "", ""}, false},
                      // The stored HTML holds paragraph tags: "p" finds every described entry.
                      FilterCase{"LetterPFindsTheMarkup", {"location", "p", "", ""}, true},
                      FilterCase{"SearchIgnoresCase", {"location", "IRON", "", ""}, true},
                      // Not trimmed: a leading space must match a space.
                      FilterCase{"SearchIsNotTrimmed", {"location", " iron", "", ""}, false},
                      // Name, the empty category and the description joined with spaces.
                      FilterCase{"SearchSpansNameAndDescription", {"location", "hall  <p>", "", ""}, true},
                      FilterCase{"TagPartMatches", {"location", "", "Sw", ""}, true},
                      FilterCase{"TagIsCaseSensitive", {"location", "", "sw", ""}, false},
                      FilterCase{"LinkedCharacter", {"location", "", "", "c1"}, true},
                      FilterCase{"OtherCharacter", {"location", "", "", "c2"}, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WorldFilter, TheTagFilterSwMatchesSwordButNotLowerCaseSword)
{
    const WorldFilter filter{"location", "", "Sw", ""};
    // The description is empty here, so the tag alone decides.
    EXPECT_TRUE(worldEntryPasses(entry("a", "location", {{"tags", Record::array({"Sword"})}}), {}, filter));
    EXPECT_FALSE(worldEntryPasses(entry("b", "location", {{"tags", Record::array({"sword"})}}), {}, filter));
}

TEST(WorldRows, ShowTheNameTheSubtitleAndTheFirstThreeTags)
{
    const InEnglish english;
    // A fourth tag is dropped, an empty name is replaced, and a location shows its kind as the
    // subtitle.
    EXPECT_EQ(worldRow(entry("a", "location", {{"tags", Record::array({"a", "b", "c", "d"})}})),
              (WorldRow{"a", "Untitled entry", "Locations", {"#a", "#b", "#c"}}));
    // The subtitle of a timeline entry comes from its event title. The name War is not used for
    // it, so the general text appears.
    EXPECT_EQ(worldRow(entry("b", "timeline", {{"name", "War"}})).subtitle, QStringLiteral("Timeline event"));
    EXPECT_EQ(worldRow(entry("c", "timeline", {{"eventTitle", "The fall"}})).subtitle,
              QStringLiteral("The fall"));
    EXPECT_EQ(worldRow(entry("d", "faction")).subtitle, QStringLiteral("Factions / Organizations"));
}

TEST(WorldCategories, AreTheDistinctNamesOfCustomEntriesInOrderOfFirstOccurrence)
{
    const std::vector<Record> entries = {entry("1", "custom", {{"customCategory", "Magic"}}),
                                         entry("2", "location", {{"customCategory", "Beasts"}}),
                                         entry("3", "custom", {{"customCategory", "Relics"}}),
                                         entry("4", "custom", {{"customCategory", "Magic"}}),
                                         entry("5", "custom")};
    // Beasts is left out because its entry is a location, and the second Magic adds nothing. Entry
    // 5 has no category and so gives no name, but it still counts as custom, which makes four
    // below.
    EXPECT_EQ(worldCategories(entries), (QStringList{"Magic", "Relics"}));
    EXPECT_EQ(countOfKind(entries, QStringLiteral("custom")), 4);
    EXPECT_EQ(countOfKind({}, QStringLiteral("custom")), 0);
}

TEST(ShownWorldEntry, IsTheSelectedOneListedOrNotElseTheFirstListed)
{
    const std::vector<Record> all = {entry("a", "location"), entry("b", "faction"), entry("c", "location")};
    // The list runs in another order than the full set, so a result of c shows that the fallback
    // takes the first entry listed and not the first one of the book.
    const std::vector<Record> listed = {all[2], all[0]};
    EXPECT_EQ(shownWorldEntry("a", listed, all), QStringLiteral("a"));
    EXPECT_EQ(shownWorldEntry("b", listed, all), QStringLiteral("b")); // another kind, still shown
    EXPECT_EQ(shownWorldEntry("gone", listed, all), QStringLiteral("c"));
    EXPECT_EQ(shownWorldEntry("", listed, all), QStringLiteral("c"));
    // With nothing selected and nothing listed there is no entry to show, even though the book has
    // some.
    EXPECT_EQ(shownWorldEntry("", {}, all), QString());
}

TEST(TimelineBoxes, OrderDateAndEraAsTextSoYear10ComesBeforeYear9)
{
    const std::vector<Record> entries = {
        entry("1", "timeline", {{"timelineDate", "Year 9"}, {"name", "Nine"}}),
        entry("2", "location", {{"timelineDate", "Year 1"}}),
        entry("3", "timeline", {{"timelineDate", "Year 10"}, {"eventTitle", "Ten"}}),
        entry("4", "timeline", {{"timelineEra", "Dawn"}, {"timelineDate", "Year 10"}}),
        entry("5", "timeline")};
    const InEnglish english;
    const QCollator collator{QLocale(QStringLiteral("en"))};
    // The location is left out although it has a date. Entry 5 has neither date nor era and sorts
    // first as empty text. Year 10 comes before Year 9 because the character 1 is below 9. Entries
    // 3 and 4 share a date, so the missing era goes ahead of Dawn, and the box of entry 4 shows
    // the era instead of the date.
    EXPECT_EQ(timelineBoxes(entries, collator),
              (std::vector<TimelineBox>{{"5", "Unscheduled", "Untitled event"},
                                        {"3", "Year 10", "Ten"},
                                        {"4", "Dawn", "Untitled event"},
                                        {"1", "Year 9", "Nine"}}));
}

TEST(ChangedLater, PutsTheNewestChangeFirst)
{
    const Record older = entry("a", "location", {{"updatedAt", "2026-03-05T10:00:00.000Z"}});
    const Record newer = entry("b", "location", {{"updatedAt", "2026-03-06T10:00:00.000Z"}});
    EXPECT_TRUE(changedLater(newer, older));
    EXPECT_FALSE(changedLater(older, newer));
}

} // namespace
} // namespace tessaly::test
