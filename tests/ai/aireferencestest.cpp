/*
 * Checks how reference notes are found for a query and laid out for a prompt. A text is cut into
 * tokens, the notes in scope are ranked by them, and the chosen ones are formatted into a block
 * that is placed in the system prompt. Most cases rank notes built in memory; one test stores them
 * to check scope and library order.
 */
#include "testsupport.h"

#include "ai/aireferences.h"
#include "store/recorddefaults.h"

namespace tessaly::test {
namespace {

// Id and updatedAt are set by hand so that results can be compared by id and the order by date is
// fixed. The reference tag is always added, ahead of the given ones.
Record reference(const QString &id, const QString &title, const QString &content, const QString &updatedAt,
                 bool pinned = false, const QString &bookId = {}, const QStringList &tags = {})
{
    Record note = RecordDefaults::note(bookId);
    note["id"] = toUtf8(id);
    note["title"] = toUtf8(title);
    note["content"] = toUtf8(content);
    note["pinned"] = pinned;
    note["updatedAt"] = toUtf8(updatedAt);
    note["tags"] = textList(QStringList{kAiReferenceTag} + tags);
    return note;
}

QStringList idsOf(const std::vector<Record> &notes)
{
    QStringList ids;
    for (const Record &note : notes)
        ids.append(textField(note, "id"));
    return ids;
}

struct TokenCase
{
    const char *text;
    QStringList expected;
};

class RetrievalTokensTest : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(RetrievalTokensTest, CutsRunsOfLettersDigitsAndIdeographs)
{
    EXPECT_EQ(retrievalTokens(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

// Tokens are lower-cased and kept once, so Sword and SWORD give one. Latin runs need three
// characters, which drops "of" and "ox", and ideographs need two, which drops 雪. An accented
// letter ends a run: café leaves "caf", and naïve leaves two pieces too short to keep. Kana is
// passed over, and a change of script starts a new token.
INSTANTIATE_TEST_SUITE_P(
    Texts, RetrievalTokensTest,
    ::testing::Values(TokenCase{"The Sword of an ox, SWORD 2024!", {"the", "sword", "2024"}},
                      TokenCase{"he is at it", {}}, TokenCase{"劍宗弟子，下山。雪", {"劍宗弟子", "下山"}},
                      TokenCase{"天下第一劍法", {"天下第一劍法"}},
                      TokenCase{"café naïve mage3x かな漢字", {"caf", "mage3x", "漢字"}},
                      TokenCase{"靈力abc靈石", {"靈力", "abc", "靈石"}}));

TEST(RankReferencesTest, MatchesTokensAsSubstringsAndKeepsTheBestThree)
{
    const std::vector<Record> candidates{
        reference("a", "Swords", "nothing", "2026-01-04"),
        reference("b", "Saints", "the sword saint", "2026-01-03"),
        reference("c", "History", "sword and dragon wars", "2026-01-02"),
        reference("d", "Weather", "rain", "2026-01-05"),
    };
    // "sword" matches "Swords"; c scores for both tokens.
    EXPECT_EQ(idsOf(rankAiReferences(candidates, QStringLiteral("sword dragon"))),
              (QStringList{"c", "a", "b"}));
    // A match in the title is enough, as the text of c does not contain the word.
    EXPECT_EQ(idsOf(rankAiReferences(candidates, QStringLiteral("history"))), QStringList{"c"});
}

// The ids follow the dates, so 6 is the newest and 1 is the one cut off by the limit of five.
TEST(RankReferencesTest, NothingMatchingOrEmptyQueryGivesFiveNewest)
{
    std::vector<Record> candidates;
    for (int i = 1; i <= 6; ++i)
        candidates.push_back(reference(QString::number(i), QString(), QStringLiteral("x"),
                                       QStringLiteral("2026-01-0%1").arg(i)));
    EXPECT_EQ(idsOf(rankAiReferences(candidates, QStringLiteral("unrelated words"))),
              (QStringList{"6", "5", "4", "3", "2"}));
    // An empty query keeps library order as given.
    EXPECT_EQ(idsOf(rankAiReferences(candidates, QStringLiteral("   "))),
              (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(rankAiReferences(std::vector<Record>{}, QStringLiteral("x")).empty());
}

using ReferenceLibraryTest = WorkspaceTest;

TEST_F(ReferenceLibraryTest, LibraryOrderScopeAndTiesKeepThePinnedFirst)
{
    // Two notes share this time, so the pin alone decides between them.
    const QString same = QStringLiteral("2026-02-01T00:00:00.000Z");
    // Contains the query word but has no reference tag, so it must not appear in any of the lists
    // below.
    Record ordinary = RecordDefaults::note(QString());
    ordinary["content"] = "magic";
    ASSERT_TRUE(
        m_db.putMany(QStringLiteral("notes"),
                     {reference("plain", "Magic", "", same), reference("pinned", "Magic", "", same, true),
                      reference("book", "Magic", "", "2026-03-01", false, "b1"),
                      reference("other", "Magic", "", "2026-03-02", false, "b2"), ordinary}));

    // The pin outranks the date. The remaining notes run from newest to oldest: 2 March, 1 March,
    // 1 February.
    EXPECT_EQ(idsOf(listAiReferences(m_db)), (QStringList{"pinned", "other", "book", "plain"}));
    // Without a book the scope is the notes that belong to none. With b1 that book's own notes are
    // added, but not those of b2.
    EXPECT_EQ(idsOf(scopeAiReferences(m_db, std::nullopt)), (QStringList{"pinned", "plain"}));
    EXPECT_EQ(idsOf(scopeAiReferences(m_db, QStringLiteral("b1"))), (QStringList{"pinned", "book", "plain"}));
    EXPECT_EQ(idsOf(rankAiReferences(m_db, QStringLiteral("magic"), std::nullopt)),
              (QStringList{"pinned", "plain"}));
}

TEST(ReferenceBlockTest, FormatsEntriesAndWrapsTheSystemPrompt)
{
    // The first note has a blank title and no tags of its own, so it gets its position as a title
    // and "reference" as its tag. Titles and contents are trimmed.
    const std::vector<Record> references{
        reference("1", "  ", " 只有內容 ", "2026-01-01"),
        reference("2", " 門規 ", "不得私鬥", "2026-01-01", false, {}, {"faction", "wiki"}),
    };
    const QString block = formatReferenceBlock(references);
    EXPECT_EQ(block,
              QStringLiteral("【Reference 1】(reference)\n只有內容\n\n【門規】(faction, wiki)\n不得私鬥"));
    EXPECT_EQ(formatReferenceBlock({}), QString());

    // An empty block must leave the system prompt as it is, without the frame around it.
    EXPECT_EQ(withReferenceBlock(QStringLiteral("系統"), QString()), QStringLiteral("系統"));
    EXPECT_EQ(
        withReferenceBlock(QStringLiteral("系統"), QStringLiteral("B")),
        QStringLiteral("系統\n\n=== AUTHOR'S REFERENCE MATERIALS ===\nThe author has provided the following "
                       "world-building and reference notes. Use these as ground truth when analyzing their "
                       "writing:\n\nB\n\n===================================\n\nNow analyze the following:"));
}

} // namespace
} // namespace tessaly::test
