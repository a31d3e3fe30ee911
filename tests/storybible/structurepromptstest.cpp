/*
 * Checks what each structure check sends to the model: the user prompt, which is JSON built from
 * the stored records, and the system prompt. SetUp() fills one book and adds strays from another,
 * then prompt() asks a check for its request without sending anything. The three checks draw on
 * the same records but choose different tables and fields, and the tests pin those choices.
 */
#include "testsupport.h"

#include "ai/aicheck.h"
#include "store/tablenames.h"
#include "storybible/structurechecks.h"
#include "storybible/structureprompts.h"

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

class StructurePromptsTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        // The rows are out of order on purpose: ch2 comes before ch1, c2 before c1 and the ending
        // before the opening. The order seen in a prompt therefore can't be the order of
        // insertion. Chapter chx has sortOrder 0 and would come first if the other book weren't
        // filtered out.
        const char *const records[][2] = {
            {"books", R"({"id":"b1","title":"長夜"})"},
            {"chapters", R"({"id":"ch2","bookId":"b1","title":"下山","summary":"離開","content":"<p>二</p>",
                "sortOrder":2,"tags":{"characters":["林風"],"locations":["落霞鎮"],"events":[]}})"},
            {"chapters", R"({"id":"ch1","bookId":"b1","title":"山門","content":"<p>一</p>","sortOrder":1})"},
            {"chapters", R"({"id":"chx","bookId":"other","title":"別處","sortOrder":0})"},
            {"characters", R"({"id":"c2","bookId":"b1","name":"蘇晴","age":"16"})"},
            {"characters", R"({"id":"c1","bookId":"b1","name":"林風"})"},
            {"characters", R"({"id":"cx","bookId":"other","name":"路人"})"},
            {"abilities", R"({"id":"a1","bookId":"b1","name":"劍意"})"},
            {"items", R"({"id":"i1","bookId":"b1","name":"玉佩"})"},
            {"storyActs", R"({"id":"b1-ending","bookId":"b1","act":"ending","notes":"終"})"},
            {"storyActs", R"({"id":"b1-opening","bookId":"b1","act":"opening","notes":"始"})"},
            {"conflicts",
             R"({"id":"k1","bookId":"b1","type":"main","title":"正邪","description":"","status":"active"})"},
        };
        for (const auto &[table, record] : records)
            ASSERT_TRUE(m_db.put(QString::fromLatin1(table), Record::parse(record)).ok());
    }

    QString prompt(const AiCheck &check, std::optional<QString> target = std::nullopt) const
    {
        // The request names the book and, for a check about one record, the target's id. No target
        // is passed by default.
        const std::optional<AiCheckRequest> request =
            check.request(m_db, {QStringLiteral("b1"), std::move(target)}, QStringLiteral("en"));
        // A check with nothing to send returns no request, which becomes an empty string here so
        // that tests can compare it directly.
        return request ? request->prompt : QString();
    }
};

TEST_F(StructurePromptsTest, TheFullBookCheckSendsChaptersCharactersAbilitiesAndItems)
{
    // Compared as text, so key order and the two-space indent count too. Chapters carry only
    // title, summary and tags, and a field the record lacks is left out: 山門 has just its title.
    // Characters, abilities and items are sent as stored.
    EXPECT_EQ(prompt(StructureChecks::plotContradiction()), QStringLiteral(R"({
  "chapters": [
    {
      "title": "山門"
    },
    {
      "title": "下山",
      "summary": "離開",
      "tags": {
        "characters": [
          "林風"
        ],
        "locations": [
          "落霞鎮"
        ],
        "events": []
      }
    }
  ],
  "characters": [
    {
      "id": "c1",
      "bookId": "b1",
      "name": "林風"
    },
    {
      "id": "c2",
      "bookId": "b1",
      "name": "蘇晴",
      "age": "16"
    }
  ],
  "abilities": [
    {
      "id": "a1",
      "bookId": "b1",
      "name": "劍意"
    }
  ],
  "items": [
    {
      "id": "i1",
      "bookId": "b1",
      "name": "玉佩"
    }
  ]
})"));
}

TEST_F(StructurePromptsTest, TheCharacterCheckSendsTheCharacterAndEveryChapterWhole)
{
    const Record sent =
        Record::parse(toUtf8(prompt(StructureChecks::characterConsistency(), QStringLiteral("c2"))));
    std::vector<std::string> keys;
    for (const auto &[key, value] : sent.items())
        keys.push_back(key);
    // "chapters" sorts before "character" in the alphabet, so this also shows that the keys keep
    // the order in which they were written.
    EXPECT_EQ(keys, (std::vector<std::string>{"character", "chapters"}));
    EXPECT_EQ(sent["character"], Record::parse(R"({"id":"c2","bookId":"b1","name":"蘇晴","age":"16"})"));
    ASSERT_EQ(sent["chapters"].size(), 2u);
    // The chapter text is sent here, unlike in the full-book check, since this check compares a
    // character with what the chapters say.
    EXPECT_EQ(sent["chapters"][0]["content"], "<p>一</p>");
    EXPECT_EQ(sent["chapters"][1]["id"], "ch2");
    // Another book's character, or none, is nothing to check.
    EXPECT_TRUE(prompt(StructureChecks::characterConsistency(), QStringLiteral("cx")).isEmpty());
    EXPECT_TRUE(prompt(StructureChecks::characterConsistency()).isEmpty());
}

TEST_F(StructurePromptsTest, TheMindMapSendsActsInActOrderConflictsAndChapterSummaries)
{
    const Record sent = Record::parse(toUtf8(prompt(StructureChecks::mindMap())));
    // Sorting by id would put "b1-ending" before "b1-opening", so the order has to come from the
    // acts themselves.
    EXPECT_EQ(sent["acts"][0]["act"], "opening");
    EXPECT_EQ(sent["acts"][1]["act"], "ending");
    EXPECT_EQ(sent["conflicts"][0]["title"], "正邪");
    // The tags of 下山 are dropped here, although the full-book check sends them.
    EXPECT_EQ(sent["chapters"], Record::parse(R"([{"title":"山門"},{"title":"下山","summary":"離開"}])"));
}

TEST_F(StructurePromptsTest, SystemPromptsAreTheFixedChineseTextsInEveryLanguage)
{
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh-CN")}) {
        const auto system = [&](const AiCheck &check) {
            // One lambda serves all three checks, so each gets the target c1 although only the
            // character check needs it. The arrow requires a request to exist, which holds because
            // SetUp() stores both b1 and c1.
            return check.request(m_db, {QStringLiteral("b1"), QStringLiteral("c1")}, language)->systemPrompt;
        };
        EXPECT_EQ(system(StructureChecks::plotContradiction()),
                  QStringLiteral("你是一位专业的小说编辑。请分析以下内容，找出剧情矛盾、时间线问题、角色行为"
                                 "不一致与能力设定冲突，"
                                 "并用繁体中文返回 JSON problems 阵列。"));
        EXPECT_EQ(system(StructureChecks::characterConsistency()),
                  QStringLiteral("请用繁体中文检查角色设定与章节内容是否一致，并给出修正建议。"));
        EXPECT_EQ(
            system(StructureChecks::mindMap()),
            QStringLiteral(
                "請根據四幕、衝突與章節摘要，輸出一份簡潔的繁體中文故事思維導圖大綱，使用分層項目符號。"));
    }
    // A book that isn't stored gives no request at all, not one with empty lists.
    EXPECT_FALSE(
        StructureChecks::plotContradiction().request(m_db, {QStringLiteral("gone")}, QStringLiteral("en")));
}

} // namespace
} // namespace tessaly::test
