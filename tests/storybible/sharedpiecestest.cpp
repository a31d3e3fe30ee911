/*
 * Checks relation types and groups, the search for a character's names in chapters, the range
 * texts and the list model of chapter links, all on data built in memory. Displayed texts depend
 * on the one shared I18n language, so tests that compare them in a given language hold a
 * LanguageScope. The appearance tests follow one path in pieces: a character's names, the search
 * text of each chapter, the ids of the chapters that match, their positions, and the range text
 * made from positions.
 */
#include "storybible/appearanceranges.h"
#include "storybible/chapterappearances.h"
#include "storybible/chapterlinksmodel.h"
#include "storybible/relationgroups.h"
#include "storybible/relationtypes.h"

#include "app/choicetable.h"
#include "app/i18n.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Sets the shared language for one block and puts the former one back at its end, also when a
// failed ASSERT returns early. Scopes nest, since each remembers the language it found: a zh-CN
// scope inside an en scope ends by restoring en.
class LanguageScope
{
public:
    explicit LanguageScope(const QString &language)
        : m_previous(I18n::instance().language())
    {
        I18n::instance().setLanguage(language);
    }
    ~LanguageScope() { I18n::instance().setLanguage(m_previous); }
    // A copy would restore the language a second time, possibly over one that another scope has
    // set since.
    LanguageScope(const LanguageScope &) = delete;
    LanguageScope &operator=(const LanguageScope &) = delete;

private:
    QString m_previous;
};

TEST(RelationTypes, ElevenTypesInPickerOrderWithKeyedAndFixedNames)
{
    const LanguageScope english(QStringLiteral("en"));
    QStringList values;
    for (const ChoiceTable::Choice &choice : relationTypes().choices())
        values.append(choice.value);
    // The order is part of the check, not only the set of values.
    EXPECT_EQ(values, (QStringList{"master-disciple", "sibling-disciple", "enemy", "lover", "friend", "rival",
                                   "family", "confidant", "benefactor", "nemesis", "other"}));
    EXPECT_EQ(relationTypeText("master-disciple"), "Master / disciple");
    EXPECT_EQ(relationTypeText("enemy"), "Enemy");
    // Types with a fixed name show their Chinese text even under English, while keyed ones such as
    // enemy are translated.
    EXPECT_EQ(relationTypeText("sibling-disciple"), QString::fromUtf8("師兄弟"));
    EXPECT_EQ(relationTypeText("other"), QString::fromUtf8("其他"));
    EXPECT_EQ(relationTypes().textOf("nemesis"), QString::fromUtf8("仇人"));
    // A value outside the table comes back as it is, so a record with an odd type still shows
    // something.
    EXPECT_EQ(relationTypeText("unknown"), "unknown");
    {
        // The text is looked up in the language of the moment of the call, so the same function
        // answers in simplified Chinese inside this block.
        const LanguageScope simplified(QStringLiteral("zh-CN"));
        EXPECT_EQ(relationTypeText("lover"), QString::fromUtf8("恋人"));
    }
    EXPECT_EQ(relationTypeColour("lover"), QColor("#E38AAE"));
    // An empty type still gets a valid colour.
    EXPECT_EQ(relationTypeColour(""), QColor("#8C8C8C"));
    // The filter offers five of the eleven types and keeps them in the picker's order.
    EXPECT_EQ(relationFilterTypes(), (QStringList{"master-disciple", "enemy", "lover", "friend", "family"}));
}

// Builds a relation of "me" in one of the two stored shapes: an array goes under types, a plain
// string under type. Only one of the keys is set, so a test knows which one was read.
Record relation(const char *id, const char *related, const Record &types)
{
    Record r{{"id", id}, {"characterId", "me"}, {"relatedCharacterId", related}};
    if (types.is_array())
        r["types"] = types;
    else
        r["type"] = types;
    return r;
}

TEST(RelationGroups, TypesListOrSingleTypeStandsForIt)
{
    EXPECT_EQ(relationTypesOf(relation("r", "b", Record::array({"friend", "rival"}))),
              (QStringList{"friend", "rival"}));
    EXPECT_EQ(relationTypesOf(relation("r", "b", "enemy")), QStringList{"enemy"});
    // A blank type means no type: the list is empty and does not hold one empty string.
    EXPECT_EQ(relationTypesOf(relation("r", "b", "")), QStringList());
    EXPECT_EQ(relationTypesOf(relation("r", "b", Record::array())), QStringList());
    // The blank first entry is skipped, so lover leads. With no type at all the answer falls back
    // to other, although relationTypesOf gives an empty list for the same record.
    EXPECT_EQ(leadingRelationType(relation("r", "b", Record::array({"", "lover"}))), "lover");
    EXPECT_EQ(leadingRelationType(relation("r", "b", Record::array())), "other");
}

TEST(RelationGroups, GroupsByRelatedCharacterInOrderOfFirstRelationAndFiltersByChip)
{
    const std::vector<Record> relations{
        relation("1", "b", Record::array({"friend"})),
        relation("2", "a", "enemy"),
        relation("3", "b", Record::array({"rival", "friend", ""})),
        relation("4", "c", Record::array()),
    };
    // Relations 1 and 3 both point to b, and b comes first, so the groups run b, a, c and not by
    // id. The types of b are merged from friend and from rival, friend and a blank; without the
    // repeat and the blank, friend and rival remain.
    const auto all = groupRelations(relations);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].relatedCharacterId, "b");
    EXPECT_EQ(all[0].relations.size(), 2u);
    EXPECT_EQ(all[0].types, (QStringList{"friend", "rival"}));
    EXPECT_EQ(all[1].relatedCharacterId, "a");
    EXPECT_EQ(all[2].relatedCharacterId, "c");
    EXPECT_TRUE(all[2].types.isEmpty());

    // A relation without types passes only "All"; a chip keeps only the relations holding it.
    const auto friends = groupRelations(relations, "friend");
    // Relation 3 holds friend as its second type and still counts, so b keeps both relations here.
    // Under rival only relation 3 is left in the group.
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].relations.size(), 2u);
    const auto rivals = groupRelations(relations, "rival");
    ASSERT_EQ(rivals.size(), 1u);
    EXPECT_EQ(textField(rivals[0].relations[0], "id"), "3");
    EXPECT_TRUE(groupRelations(relations, "family").empty());
}

TEST(ChapterAppearances, NamesAreTrimmedAndBlankOnesDropped)
{
    const Record character{
        {"name", " Lin "}, {"nickname", ""}, {"aliases", Record::array({"  ", "Xiao Lin"})}};
    // Trimming comes before the test for blanks, so an alias of two spaces is dropped like the
    // empty nickname.
    EXPECT_EQ(appearanceNames(character), (QStringList{"Lin", "Xiao Lin"}));
    const Record blank{{"name", " "}, {"nickname", "\t"}, {"aliases", Record::array({""})}};
    EXPECT_TRUE(appearanceNames(blank).isEmpty());
}

TEST(ChapterAppearances, ExactCaseSensitiveMatchInTitleSummaryOrContentInChapterOrder)
{
    const std::vector<ChapterSearchText> chapters{
        {"c1",
         appearanceText(Record{{"title", "Dawn"}, {"summary", ""}, {"content", "<p>only lin here</p>"}})},
        {"c2", appearanceText(Record{{"title", "Lin arrives"}, {"summary", ""}, {"content", ""}})},
        {"c3", appearanceText(Record{{"title", ""}, {"summary", "the Fox laughs"}, {"content", ""}})},
        {"c4", appearanceText(Record{{"title", ""}, {"summary", ""}, {"content", "<p>Lin</p>"}})},
    };
    // c1 has only lin in lower case and is left out, while c4 matches inside its HTML content.
    EXPECT_EQ(detectAppearances({"Lin"}, chapters), (QStringList{"c2", "c4"}));
    // The result follows the chapters and not the names: Fox is asked for first, yet c2 with Lin
    // comes before c3.
    EXPECT_EQ(detectAppearances({"Fox", "Lin"}, chapters), (QStringList{"c2", "c3", "c4"}));
    // Without names nothing matches; an empty search must not list every chapter.
    EXPECT_TRUE(detectAppearances({}, chapters).isEmpty());
    // The parts are joined by line breaks, so a name never spans title and summary.
    const std::vector<ChapterSearchText> split{
        {"c", appearanceText(Record{{"title", "Li"}, {"summary", "n"}, {"content", ""}})}};
    EXPECT_TRUE(detectAppearances({"Lin"}, split).isEmpty());
}

TEST(ChapterAppearances, UntitledChaptersAreNamedByPosition)
{
    {
        const LanguageScope english(QStringLiteral("en"));
        EXPECT_EQ(chapterDisplayName("", 3), "Chapter 3");
        EXPECT_EQ(chapterDisplayName("Storm", 3), "Storm");
    }
    const LanguageScope traditional(QStringLiteral("zh-TW"));
    // A title of blanks counts as missing, just like an empty one.
    EXPECT_EQ(chapterDisplayName("  ", 12), QString::fromUtf8("第 12 章"));
}

// Chapter positions with the text expected for them in English and in traditional Chinese, both
// written as UTF-8.
struct RangesCase
{
    std::vector<int> positions;
    const char *english;
    const char *traditional;
};

// Holds no state; it only ties the parameter type to the test.
class AppearanceRanges : public testing::TestWithParam<RangesCase>
{
};

TEST_P(AppearanceRanges, RunsOfChaptersReadAsRangesInEachLanguage)
{
    const RangesCase &c = GetParam();
    {
        const LanguageScope english(QStringLiteral("en"));
        EXPECT_EQ(appearanceRangesText(c.positions), QString::fromUtf8(c.english));
    }
    const LanguageScope traditional(QStringLiteral("zh-TW"));
    EXPECT_EQ(appearanceRangesText(c.positions), QString::fromUtf8(c.traditional));
}

// Two neighbours already make a range, 12–13, but 12 and 14 stay a list because 13 is missing. In
// the last case 1 and 40 stand alone while 3, 4, 5 and 12, 13, 14 close up. No positions give an
// empty text, and one position keeps the singular Chapter.
INSTANTIATE_TEST_SUITE_P(Cases, AppearanceRanges,
                         testing::Values(RangesCase{{}, "", ""}, RangesCase{{7}, "Chapter 7", "第 7 章"},
                                         RangesCase{{12, 13}, "Chapters 12–13", "第 12–13 章"},
                                         RangesCase{{12, 14}, "Chapters 12, 14", "第 12、14 章"},
                                         RangesCase{{1, 3, 4, 5, 12, 13, 14, 40},
                                                    "Chapters 1, 3–5, 12–14, 40",
                                                    "第 1、3–5、12–14、40 章"}));

TEST(ChapterAppearances, PositionsFollowChapterOrder)
{
    ChapterScan::Result scan;
    for (const char *id : {"a", "b", "c", "d", "e"})
        scan.chapters.push_back({id, {}, {}, 0});
    scan.appearances = {"b", "c", "e"};
    // Positions count from 1: b, c and e are the second, third and fifth chapters.
    EXPECT_EQ(appearancePositions(scan), (std::vector<int>{2, 3, 5}));
    scan.appearances.clear();
    EXPECT_TRUE(appearancePositions(scan).empty());
}

// The rows stay for the book; another character's links only move the ticks, detected chapters
// never show ticked, and a tick by the author is reported once.
TEST(ChapterLinksModel, RowsStayAndOnlyChangedTicksAreReported)
{
    const LanguageScope english(QStringLiteral("en"));
    const std::vector<ChapterScan::Chapter> chapters{
        {"c1", "Dawn", "The gate opens", 1200}, {"c2", "", "", 0}, {"c3", "Storm", "", 5}, {"c4", "", "", 0}};
    ChapterLinksModel model;
    // The three spies tell apart a rebuild of the rows, ticks moved by setLinks, and ticks set
    // through setData.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy toggles(&model, &ChapterLinksModel::linkToggled);
    model.setChapters(chapters);
    ASSERT_EQ(model.rowCount(), 4);
    // The first line is the title, the second the number, word count and summary. Chapter c2 has
    // none of these, so it borrows its number as title, shows a dash for zero words and leaves the
    // summary out.
    EXPECT_EQ(model.index(0).data().toString(),
              QString::fromUtf8("Dawn\nChapter 1 · 1,200 words · The gate opens"));
    EXPECT_EQ(model.index(1).data().toString(), QString::fromUtf8("Chapter 2\nChapter 2 · —"));
    EXPECT_EQ(model.index(3).data(ChapterLinksModel::IdRole).toString(), "c4");

    // Writes the check states as one string, x for ticked, so that a single comparison covers
    // every row.
    const auto ticks = [&model] {
        QString marks;
        for (int row = 0; row < model.rowCount(); ++row)
            marks += model.index(row).data(Qt::CheckStateRole).toInt() == Qt::Checked ? 'x' : '-';
        return marks;
    };
    // c3 is both linked and detected, so it stays unticked and only c2 shows a tick.
    model.setLinks({"c2", "c3"}, {"c3"});
    EXPECT_EQ(ticks(), "-x--");
    // Equal chapters must not reset the model, because a reset makes Qt's views drop their
    // selection. The reset count below therefore stays at 1.
    model.setChapters(chapters);
    model.setLinks({"c4"}, {});
    EXPECT_EQ(ticks(), "---x");
    EXPECT_EQ(resets.size(), 1);
    // Each setLinks call that changes something sends one signal spanning the first to the last
    // changed row. From -x-- to ---x rows 1 and 3 change, so the span is 1 to 3.
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.last().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changes.last().at(1).toModelIndex().row(), 3);
    // The same links again change no tick and send no signal. Links set by the program do not
    // count as toggles either.
    model.setLinks({"c4"}, {});
    EXPECT_EQ(changes.size(), 2);
    EXPECT_TRUE(toggles.isEmpty());

    // The second call is accepted but finds the row already ticked, so linkToggled is sent once,
    // with the chapter's id and the new state.
    EXPECT_TRUE(model.setData(model.index(0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.setData(model.index(0), Qt::Checked, Qt::CheckStateRole));
    ASSERT_EQ(toggles.size(), 1);
    EXPECT_EQ(toggles.first(), (QVariantList{"c1", true}));
    EXPECT_EQ(ticks(), "x--x");

    std::vector<ChapterScan::Chapter> renamed = chapters;
    // A new title changes what a row shows, so this time the model does reset.
    renamed[1].title = "Night";
    model.setChapters(renamed);
    EXPECT_EQ(resets.size(), 2);
}

} // namespace
} // namespace tessaly
