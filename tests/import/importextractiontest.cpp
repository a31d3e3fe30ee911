/*
 * Checks how imported text becomes suggestions, both by fixed rules and from an AI reply. The
 * first tests feed single strings to classification, normalisation, name picking and local
 * extraction. The AiReplyTest cases share one input of two sources and a book, and show which
 * suggestions come from a reply and which from the rules when the reply is unusable. The last test
 * follows a file and a typed draft through the queue to finished suggestions. Lists are compared
 * in order, so a reordering fails too.
 */
#include "import/importextraction.h"
#include "import/sourceanalysis.h"
#include "import/suggestionpreparation.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

ImportSource source(const QString &id, const QString &content)
{
    // The title stays empty, so no expected title can come from this field.
    return {id, id + QStringLiteral(".md"), QString(), content};
}

// Flattens each suggestion to target:title, such as character:小凡, so one comparison covers kind,
// title, count and order.
QStringList titles(const QList<ImportSuggestion> &suggestions)
{
    QStringList out;
    for (const ImportSuggestion &suggestion : suggestions)
        out.append(suggestion.target + QLatin1Char(':') + suggestion.title);
    return out;
}

TEST(ImportExtractionTest, SectionsAreClassifiedByTheFirstRuleThatHolds)
{
    struct Case
    {
        QString title;
        QString content;
        QString target;
    };
    // Row order mirrors the precedence under test. Length alone makes a chapter only above 5000
    // characters: 5001 gives chapter, 5000 falls through to the fallback. The title 人物 appears
    // twice: with a sword in the content it is an item, without one a character, so the item rule
    // must run before the character rule. ITEMS in capitals shows that case is ignored there.
    const QList<Case> cases{
        {QStringLiteral("第十二章"), QString(200, QChar(0x5b57)), QStringLiteral("chapter")},
        {QStringLiteral("Notes"), QStringLiteral("see chapter  7"), QStringLiteral("chapter")},
        {QStringLiteral("x"), QString(5001, QLatin1Char('a')), QStringLiteral("chapter")},
        {QStringLiteral("x"), QString(5000, QLatin1Char('a')), QStringLiteral("note")},
        {QStringLiteral("人物"), QStringLiteral("背景：他佩著一把劍"), QStringLiteral("item")},
        {QStringLiteral("List"), QStringLiteral("ITEMS of the shop"), QStringLiteral("item")},
        {QStringLiteral("人物"), QStringLiteral("性格：沉穩"), QStringLiteral("character")},
        {QStringLiteral("Map"), QStringLiteral("Location of the sect"), QStringLiteral("world")},
        {QStringLiteral("隨筆"), QStringLiteral("今天天氣很好"), QStringLiteral("note")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(classifySection(c.title, c.content, QStringLiteral("note")), c.target)
            << qPrintable(c.content.left(20));
    // The title of the last row again, now with another fallback: when no rule holds, the third
    // argument comes back unchanged.
    EXPECT_EQ(classifySection(QStringLiteral("隨筆"), QString(), QStringLiteral("world")),
              QStringLiteral("world"));
}

TEST(ImportExtractionTest, RolesAndItemTypesAreNormalised)
{
    EXPECT_EQ(normalizeRole(QStringLiteral("antagonist")), QStringLiteral("antagonist"));
    // Roles match by exact case: Protagonist with a capital is as unknown as Villain, and both
    // become minor.
    EXPECT_EQ(normalizeRole(QStringLiteral("Villain")), QStringLiteral("minor"));
    EXPECT_EQ(normalizeRole(QStringLiteral("Protagonist")), QStringLiteral("minor"));
    // Item types ignore case, unlike roles. The generic word item maps to ordinary, while an empty
    // type gives other.
    EXPECT_EQ(normalizeItemType(QStringLiteral("ITEM")), QStringLiteral("ordinary"));
    EXPECT_EQ(normalizeItemType(QStringLiteral("Weapon")), QStringLiteral("weapon"));
    EXPECT_EQ(normalizeItemType(QStringLiteral("pill")), QStringLiteral("pill"));
    EXPECT_EQ(normalizeItemType(QString()), QStringLiteral("other"));
}

TEST(ImportExtractionTest, ShortNamesPreferShortCandidates)
{
    EXPECT_EQ(pickShortName(QStringLiteral(" 張小凡 "), QString(), {}), QStringLiteral("張小凡"));
    // The name is a whole sentence, so the short candidate from the list wins over it.
    EXPECT_EQ(pickShortName(QStringLiteral("一位總是穿著白衣的青年，劍法高強"), QString(),
                            {QStringLiteral("白衣")}),
              QStringLiteral("白衣"));
    // Without candidates, a title of address found inside the sentence, here 師父, is used before
    // the text is cut.
    EXPECT_EQ(pickShortName(QStringLiteral("那位嚴厲的老人，是主角的師父"), QString(), {}),
              QStringLiteral("師父"));
    // Nothing shorter is found, so the first four characters are kept. The English case below fits
    // the same cut: its first four characters are "the " with a trailing space, which is trimmed.
    EXPECT_EQ(pickShortName(QStringLiteral("一位總是穿著白衣的青年，劍法高強"), QString(), {}),
              QStringLiteral("一位總是"));
    EXPECT_EQ(pickShortName(QStringLiteral("the tall stranger, always late"), QString(), {}),
              QStringLiteral("the"));
    EXPECT_EQ(pickShortName(QString(), QString(), {}), QString());
}

TEST(ImportExtractionTest, LocalExtractionFindsTitlesPlacesAndHeadings)
{
    // 師父 occurs twice, hence mentions 2. 青雲山 also occurs twice but is listed once, ahead of 天音寺,
    // which comes later in the text. A chapter line counts with or without a leading #, but the
    // four-hash line is no chapter.
    const ImportSource text = source(
        QStringLiteral("s"), QStringLiteral("# 第一章 出山\n師父說：我們回到青雲山吧。師父又去到天音寺。\n"
                                            "第二回 下山\n他們在青雲山等候。\n#### 不是章節"));
    const Record extraction = localExtraction(text);
    ASSERT_EQ(extraction.at("characters").size(), 1u);
    EXPECT_EQ(extraction.at("characters").at(0).at("name"), "師父");
    EXPECT_EQ(extraction.at("characters").at(0).at("mentions"), 2);
    EXPECT_EQ(extraction.at("locations").size(), 2u);
    EXPECT_EQ(extraction.at("locations").at(0).at("name"), "青雲山");
    EXPECT_EQ(extraction.at("locations").at(1).at("name"), "天音寺");
    ASSERT_EQ(extraction.at("chapters").size(), 2u);
    EXPECT_EQ(extraction.at("chapters").at(0).at("title"), "第一章 出山");
    EXPECT_EQ(extraction.at("chapters").at(1).at("title"), "第二回 下山");
    EXPECT_TRUE(extraction.at("items").empty());
}

class AiReplyTest : public ::testing::Test
{
protected:
    // Source a holds a character by the rules, source b a character and a place. Book character c1
    // can be found in the reply only through its alias 小凡, and c2 occurs in neither the sources
    // nor the reply, so it must not be linked.
    ImportPreparation m_input{
        {source(QStringLiteral("a"), QStringLiteral("師父在山上。")),
         source(QStringLiteral("b"), QStringLiteral("掌門回到青雲門。"))},
        {},
        {QStringLiteral("book"),
         QStringLiteral("書"),
         {Record{{"id", "ch1"}, {"title", "序章"}}},
         {Record{{"id", "c1"}, {"name", "Lin"}, {"aliases", {"小凡"}}, {"nickname", ""}},
          Record{{"id", "c2"}, {"name", "無關"}, {"aliases", Record::array()}}}}};
};

TEST_F(AiReplyTest, ReplyBelongsToTheFirstSourceOnly)
{
    // Covers the clean-up of a reply: the nameless character is dropped, the unknown role hero
    // becomes minor, " 阿凡 " is trimmed and the empty alias removed. The description names 序章,
    // which links chapter ch1. The item has no description, so its owner fills the summary.
    const QString reply = QStringLiteral(
        R"({"characters":[{"name":"小凡","role":"hero","description":"序章的主角","aliases":[" 阿凡 ",""]},)"
        R"({"name":"","description":"none"}],"locations":[{"name":"草廟村","description":"故鄉"}],)"
        R"("chapters":[{"title":"序章","summary":"開始"}],"items":[{"name":"燒火棍","type":"Item","owner":"小凡"}]})");
    const std::optional<QList<ImportSuggestion>> suggestions = suggestionsFromAiReply(m_input, reply);
    ASSERT_TRUE(suggestions);
    // The first four entries come from the reply and stand for source a, so its rule-based 師父 is
    // absent. Source b still gets its own two from the rules.
    EXPECT_EQ(titles(*suggestions),
              (QStringList{QStringLiteral("character:小凡"), QStringLiteral("world:草廟村"),
                           QStringLiteral("chapter:序章"), QStringLiteral("item:燒火棍"),
                           QStringLiteral("character:掌門"), QStringLiteral("world:青雲門")}));
    const ImportSuggestion &hero = suggestions->at(0);
    EXPECT_EQ(hero.sourceId, QStringLiteral("a"));
    EXPECT_EQ(hero.role, QStringLiteral("minor"));
    EXPECT_EQ(hero.tags, QStringList{QStringLiteral("阿凡")});
    EXPECT_EQ(hero.linkedCharacterIds, QStringList{QStringLiteral("c1")});
    EXPECT_EQ(hero.linkedChapterIds, QStringList{QStringLiteral("ch1")});
    EXPECT_EQ(suggestions->at(1).worldKind, QStringLiteral("location"));
    EXPECT_EQ(suggestions->at(3).itemType, QStringLiteral("ordinary"));
    EXPECT_EQ(suggestions->at(3).summary, QStringLiteral("小凡"));
    EXPECT_EQ(suggestions->at(4).sourceId, QStringLiteral("b"));
}

TEST_F(AiReplyTest, ReplyThatIsNotPureJsonGivesRuleBasedSuggestions)
{
    // The fence is not stripped: 小凡 inside it never shows up, and both sources fall back to the
    // rules, just as for an empty object or an array.
    const QString fenced = QStringLiteral("```json\n{\"characters\":[{\"name\":\"小凡\"}]}\n```");
    for (const QString &reply : {fenced, QStringLiteral("{}"), QStringLiteral("[1]")}) {
        const std::optional<QList<ImportSuggestion>> suggestions = suggestionsFromAiReply(m_input, reply);
        ASSERT_TRUE(suggestions);
        EXPECT_EQ(titles(*suggestions),
                  (QStringList{QStringLiteral("character:師父"), QStringLiteral("character:掌門"),
                               QStringLiteral("world:青雲門")}));
    }
    // Here the JSON object is readable but a field has the wrong type. That gives no result at
    // all, not the rule-based fallback.
    EXPECT_FALSE(suggestionsFromAiReply(m_input, QStringLiteral(R"({"characters":"everyone"})")));
}

TEST_F(AiReplyTest, PromptCarriesEverySourceWhole)
{
    // The prompt is itself JSON, so parsing it back proves that the source text was escaped
    // correctly.
    const Record prompt = parseRecord(toUtf8(sourceAnalysisPrompt(QStringLiteral("書"), m_input.queue)));
    EXPECT_EQ(prompt.at("bookTitle"), "書");
    EXPECT_EQ(prompt.at("sources").size(), 2u);
    EXPECT_EQ(prompt.at("sources").at(1).at("content"), "掌門回到青雲門。");
    // Checks the raw text for the two-space indent, which parsing would hide, and that the sources
    // key is present even for an empty queue.
    EXPECT_TRUE(sourceAnalysisPrompt({}, {}).contains(QStringLiteral("\n  \"sources\"")));
}

TEST(SuggestionPreparationTest, OneSuggestionPerSectionWithTheDefaults)
{
    ImportPreparation input;
    input.defaults = {QStringLiteral("world"), QStringLiteral("custom"), QStringLiteral("魔法")};
    input.book.characters = {Record{{"id", "c1"}, {"name", "張三"}}};
    // The typed title is blank, so the draft takes its title from its own trimmed text. The draft
    // is queued after the files under the fixed id draft-source.
    input.queue = importQueue(
        {source(QStringLiteral("s1"), QStringLiteral("# 人物\n姓名：張三\n# 設定\n天地"))},
        QStringLiteral(" "), QStringLiteral("  第一章 開始\n  "), QStringLiteral("Current draft"));
    ASSERT_EQ(input.queue.size(), 2);
    EXPECT_EQ(input.queue.at(1),
              (ImportSource{QStringLiteral("draft-source"), QStringLiteral("Current draft"),
                            QStringLiteral("第一章 開始"), QStringLiteral("第一章 開始")}));

    const QList<ImportSuggestion> suggestions = prepareSuggestions(input);
    // The file has two headings and so gives two suggestions; the draft adds a third.
    EXPECT_EQ(titles(suggestions),
              (QStringList{QStringLiteral("character:人物"), QStringLiteral("world:設定"),
                           QStringLiteral("chapter:第一章 開始")}));
    EXPECT_EQ(suggestions.at(0).role, QStringLiteral("supporting"));
    // Linked because the section body contains the book character's name 張三.
    EXPECT_EQ(suggestions.at(0).linkedCharacterIds, QStringList{QStringLiteral("c1")});
    EXPECT_EQ(suggestions.at(0).summary, QStringLiteral("姓名：張三"));
    EXPECT_EQ(suggestions.at(1).customCategory, QStringLiteral("魔法"));
    EXPECT_EQ(suggestions.at(2).sourceId, QStringLiteral("draft-source"));
    EXPECT_TRUE(suggestions.at(2).selected);
}

} // namespace
} // namespace tessaly
