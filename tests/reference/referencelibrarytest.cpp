/*
 * Tests the free functions that filter, count, label and preview saved references, with no
 * database involved. They work on plain records, here a shared library of four built by
 * reference(), which tags each one as the real notes are tagged. The filter cases run as one
 * parameterised test with readable names.
 */
#include "reference/referencelibrary.h"

#include "app/i18n.h"

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

Record reference(const char *title, const char *content, std::vector<std::string> tags,
                 const char *sourceName = "")
{
    // The fixed tag is put in front, so each case lists just the tags that tell its records apart.
    tags.insert(tags.begin(), "ai-reference");
    return Record{
        {"id", title}, {"title", title}, {"content", content}, {"tags", tags}, {"sourceName", sourceName}};
}

QStringList titles(const std::vector<Record> &records)
{
    QStringList result;
    for (const Record &record : records)
        result.append(textField(record, "title"));
    return result;
}

// The counts and filter cases below depend on this content and order: two records carry faction,
// one has a tag outside the presets, and the last has neither a title nor further tags.
const std::vector<Record> kLibrary{
    reference("Sect rules", "Disciples of the Azure Cloud sect may not duel.", {"faction", "magic"}),
    reference("Dynasty timeline", "The Qin fell in 206 BC.", {"history"}),
    reference("天機閣", "閣主掌管天下情報。", {"faction", "Baidu Baike"}),
    reference("", "   Untitled notes about rivers.  ", {}),
};

struct FilterCase
{
    // Becomes part of the test's name, so it must be unique and use letters and digits without
    // spaces.
    const char *name;
    QString search;
    QString tag;
    QStringList expected;
};

class ReferenceFilterTest : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(ReferenceFilterTest, KeepsWhatTheSearchAndTheChipAskFor)
{
    EXPECT_EQ(titles(filterReferences(kLibrary, GetParam().search, GetParam().tag)), GetParam().expected);
}

// An empty search or tag means no limit on that side. When both are given a record must pass both:
// qin finds the timeline, which lacks faction, so nothing is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceFilterTest,
    ::testing::Values(
        FilterCase{"Everything", {}, {}, {"Sect rules", "Dynasty timeline", "天機閣", ""}},
        FilterCase{"SearchIgnoresCaseAndSurroundingSpace", QStringLiteral("  AZURE "), {}, {"Sect rules"}},
        FilterCase{"SearchReachesFreeTags", QStringLiteral("baidu"), {}, {"天機閣"}},
        FilterCase{"SearchReachesChineseContent", QStringLiteral("情報"), {}, {"天機閣"}},
        // The stored tag itself is not searched: every reference carries it.
        FilterCase{"ReferenceTagIsNotSearched", QStringLiteral("ai-reference"), {}, {}},
        // A preset value is searched as stored, not by its label.
        FilterCase{"PresetLabelIsNotSearched", QStringLiteral("magic system"), {}, {}},
        FilterCase{"ChipKeepsCarriers", {}, QStringLiteral("faction"), {"Sect rules", "天機閣"}},
        FilterCase{"ChipAndSearchTogether", QStringLiteral("qin"), QStringLiteral("faction"), {}},
        FilterCase{"ChipWithoutCarriers", {}, QStringLiteral("culture"), {}}),
    [](const ::testing::TestParamInfo<FilterCase> &info) { return info.param.name; });

TEST(SavedReferencesTest, CountsEveryReferenceThenEachPresetInOrder)
{
    const auto counts = referenceTagCounts(kLibrary);
    // The first entry has an empty tag and counts the records, not the sum of the rest. Sect rules
    // counts under both faction and magic, the untitled record under no preset, and Baidu Baike
    // gets no entry.
    const QList<std::pair<QString, qsizetype>> expected{{QString(), 4},
                                                        {QStringLiteral("faction"), 2},
                                                        {QStringLiteral("history"), 1},
                                                        {QStringLiteral("magic"), 1},
                                                        {QStringLiteral("character"), 0},
                                                        {QStringLiteral("geography"), 0},
                                                        {QStringLiteral("culture"), 0},
                                                        {QStringLiteral("other"), 0}};
    EXPECT_EQ(counts, expected);
    // An empty library still yields the leading total, so front() is valid.
    EXPECT_EQ(referenceTagCounts({}).front().second, 0);
}

TEST(SavedReferencesTest, PresetsShowTheirLabelsOtherTagsAsTheyAre)
{
    const QString language = I18n::instance().language();
    I18n::instance().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(referenceTagLabel(QStringLiteral("magic")), QStringLiteral("Magic System"));
    EXPECT_EQ(referenceTagLabel(QStringLiteral("character")), QStringLiteral("Character Ref"));
    EXPECT_EQ(referenceTagLabel(QStringLiteral("Baidu Baike")), QStringLiteral("Baidu Baike"));
    // Presets match by exact case: Magic is not the stored value magic, so it is shown unchanged
    // as a free tag.
    EXPECT_EQ(referenceTagLabel(QStringLiteral("Magic")), QStringLiteral("Magic"));
    I18n::instance().setLanguage(language);
}

TEST(SavedReferencesTest, PreviewIsTheFirst120CharactersOfTheTrimmedContent)
{
    // Each of these characters is one QString unit but three bytes in UTF-8, so cutting the stored
    // text by bytes would give a different preview.
    const QString longText = QString(200, QChar(0x5929));
    Record note = reference("Long", "", {});
    // The leading whitespace must be trimmed before the cut, or it would use up 3 of the 120
    // characters.
    note["content"] = toUtf8(QStringLiteral("\n  ") + longText);
    EXPECT_EQ(referencePreview(note), longText.left(120));
    EXPECT_EQ(referencePreview(kLibrary[3]), QStringLiteral("Untitled notes about rivers."));
}

TEST(SavedReferencesTest, VideoSourcesAreKnownByTheirName)
{
    // The name is matched without regard to case and inside a host name, and a missing name is not
    // a video.
    EXPECT_TRUE(isVideoReference(reference("a", "b", {}, "YouTube")));
    EXPECT_TRUE(isVideoReference(reference("a", "b", {}, "www.youtube.com")));
    EXPECT_FALSE(isVideoReference(reference("a", "b", {}, "Wikipedia")));
    EXPECT_FALSE(isVideoReference(reference("a", "b", {})));
}

} // namespace
} // namespace tessaly::test
