/*
 * Checks SplitRecord::read, which fetches one record with a named text field taken out: the
 * decoded string goes to text, and rest keeps null in its place. The tests insert raw JSON by
 * plain SQL and use what m_db.get returns for the same key as the measure.
 */
#include "testsupport.h"

#include "store/splitrecord.h"

#include <sqlite3.h>

namespace tessaly::test {
namespace {

const QString kChapters = QStringLiteral("chapters");
const QString kContent = QStringLiteral("content");

void putDocument(Database &db, const char *key, const std::string &document)
{
    const std::string sql =
        std::string("INSERT INTO chapters(key, doc) VALUES('") + key + "', '" + document + "')";
    ASSERT_EQ(sqlite3_exec(db.handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
}

using SplitRecordTest = WorkspaceTest;

TEST_F(SplitRecordTest, TextComesApartAndGoesBackInItsPlace)
{
    const std::string document =
        R"({"id":"c1","content":"<p>雨夜 \"quoted\" \\ é \ud83d\ude00</p>","zeta":1,"alpha":[2.50,{"b":null}]})";
    putDocument(m_db, "c1", document);

    std::optional<SplitRecord> split = SplitRecord::read(m_db, kChapters, QStringLiteral("c1"), kContent);
    ASSERT_TRUE(split);
    ASSERT_TRUE(split->text);
    EXPECT_EQ(*split->text, QStringLiteral("<p>雨夜 \"quoted\" \\ é 😀</p>"));
    EXPECT_TRUE(split->rest["content"].is_null());
    // Skipping the text must leave rest the same, null placeholder included.
    const std::optional<SplitRecord> skipped =
        SplitRecord::read(m_db, kChapters, QStringLiteral("c1"), kContent, SplitRecord::Text::Skip);
    ASSERT_TRUE(skipped);
    EXPECT_FALSE(skipped->text);
    EXPECT_EQ(skipped->rest, split->rest);

    // Filling the placeholder has to give the whole record again. The serialized text is compared
    // as well, which pins the written form and not just equal values.
    split->rest["content"] = toUtf8(*split->text);
    EXPECT_EQ(split->rest, *m_db.get(kChapters, QStringLiteral("c1")));
    EXPECT_EQ(serializeRecord(split->rest), serializeRecord(*m_db.get(kChapters, QStringLiteral("c1"))));
}

TEST_F(SplitRecordTest, RecordsWithoutTextStayAsStored)
{
    putDocument(m_db, "absent", R"({"id":"absent","title":"t"})");
    // A content that isn't a string doesn't count as text: the 7 stays in rest and text stays
    // empty.
    putDocument(m_db, "number", R"({"id":"number","content":7})");
    putDocument(m_db, "broken", R"({"id":"broken","content":)");
    for (const char *key : {"absent", "number"}) {
        const std::optional<SplitRecord> split =
            SplitRecord::read(m_db, kChapters, QString::fromLatin1(key), kContent);
        ASSERT_TRUE(split) << key;
        EXPECT_FALSE(split->text) << key;
        EXPECT_EQ(split->rest, *m_db.get(kChapters, QString::fromLatin1(key))) << key;
    }
    // A document that can't be parsed and a key that doesn't exist both give nullopt, so a caller
    // can't tell them apart from the result.
    EXPECT_FALSE(SplitRecord::read(m_db, kChapters, QStringLiteral("broken"), kContent));
    EXPECT_FALSE(SplitRecord::read(m_db, kChapters, QStringLiteral("missing"), kContent));
}

} // namespace
} // namespace tessaly::test
