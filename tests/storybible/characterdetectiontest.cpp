/*
 * Checks the way from detected names to character records without a database. characterCandidates
 * compares the names with existing characters and sets exists and ticked, and
 * charactersFromCandidates builds records from the candidates that are left. manuscriptText,
 * tested last, joins chapters into one text.
 */
#include "storybible/characterdetection.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

DetectedEntity detected(const QString &name, std::optional<QString> context = std::nullopt)
{
    DetectedEntity entity;
    entity.name = name;
    entity.count = 3;
    entity.context = std::move(context);
    return entity;
}

TEST(CharacterDetection, OverlongNamesDropAndExistingNamesOrAliasesAreMarkedUnticked)
{
    const std::vector<Record> characters{
        Record{{"name", " Lin Feng "}, {"aliases", Record::array({"  Fox "})}},
    };
    // Five names go in and four come out. The name of 13 characters is dropped, while the one of
    // 12 with three spaces around it stays, so the length counts after trimming. The first two
    // match " Lin Feng " and the alias "  Fox " despite case and spaces.
    const auto candidates = characterCandidates(
        {detected("lin feng"), detected("FOX"), detected("Mei"), detected(QString(13, QChar(u'甲'))),
         detected(QStringLiteral("  ") + QString(12, QChar(u'乙')) + QStringLiteral(" "))},
        characters);
    ASSERT_EQ(candidates.size(), 4u);
    EXPECT_TRUE(candidates[0].exists);
    EXPECT_FALSE(candidates[0].ticked);
    EXPECT_TRUE(candidates[1].exists);
    EXPECT_FALSE(candidates[2].exists);
    EXPECT_TRUE(candidates[2].ticked);
    EXPECT_TRUE(candidates[3].ticked); // twelve characters once trimmed
}

TEST(CharacterDetection, OnlyTickedNewCandidatesBecomeCharactersWithContextAndDescription)
{
    // The two flags are exists and ticked. Old is ticked but exists already, Skip is new but
    // unticked, so Mei alone passes both conditions.
    std::vector<CharacterCandidate> candidates{{detected("Mei", QStringLiteral("Azure Sect")), false, true},
                                               {detected("Old"), true, true},
                                               {detected("Skip"), false, false}};
    candidates[0].entity.description = QStringLiteral("A healer");
    const auto created = charactersFromCandidates(candidates, "book");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(textField(created[0], "name"), "Mei");
    EXPECT_EQ(textField(created[0], "faction"), "Azure Sect");
    EXPECT_EQ(textField(created[0], "backstory"), "A healer");
    EXPECT_EQ(textField(created[0], "bookId"), "book");
}

TEST(CharacterDetection, ManuscriptJoinsChaptersWithABlankLine)
{
    const std::vector<Record> chapters{Record{{"title", "One"}, {"summary", "s"}, {"content", "c"}},
                                       Record{{"title", "Two"}, {"summary", ""}, {"content", ""}}};
    // Empty parts still bring their line breaks: the second chapter gives "Two", an empty summary
    // and an empty content, hence "Two\n\n". The "\n\n" before it separates the chapters.
    EXPECT_EQ(manuscriptText(chapters), "One\ns\nc\n\nTwo\n\n");
}

} // namespace
} // namespace tessaly
