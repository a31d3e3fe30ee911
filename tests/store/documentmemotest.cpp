/*
 * Writes chapters holding more than 40 KB of text, then reads them back through the connection
 * that wrote them and through a second one opened afterwards. The parameterised test varies the
 * fields around the long text, or the text itself, and compares whole records and their split form
 * by dump, by JSON type and by text. The other test rewrites a stored row with plain SQL on the
 * store's own handle and expects the next reads to show the new bytes.
 */
#include "testsupport.h"

#include "store/recorddefaults.h"
#include "store/splitrecord.h"

#include <sqlite3.h>

#include <cmath>

namespace tessaly::test {
namespace {

const QString kChapters = QStringLiteral("chapters");
const QString kContent = QStringLiteral("content");

// The JSON types of a value and all its members: equality alone does not tell signed from
// unsigned numbers.
std::string typesOf(const Record &value)
{
    // One letter per value, a parent before its members, so 12 held as signed and 12 held as
    // unsigned give different strings although they compare equal and dump alike.
    std::string types(1, char('a' + int(value.type())));
    if (value.is_structured()) {
        for (const Record &member : value)
            types += typesOf(member);
    }
    return types;
}

// Long chapters are read back from memory after a write; what comes back must be exactly what a
// fresh parse of the stored document gives.
class DocumentMemoTest : public WorkspaceTest
{
protected:
    Record longChapter() const
    {
        Record chapter = RecordDefaults::chapter(QStringLiteral("b"), 3);
        // 40,960 ASCII bytes plus two characters of three UTF-8 bytes each: 40,966 bytes in all.
        chapter["content"] = std::string(40 * 1024, 'x') + "雨夜";
        return chapter;
    }
};

class DocumentMemoRecords : public DocumentMemoTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(DocumentMemoRecords, ReadingBackAWrittenChapterGivesWhatTheDocumentParsesTo)
{
    Record chapter = longChapter();
    const std::string variant = GetParam();
    if (variant == "numbers") {
        // An int set from C++ is held as signed, while parsing the text 12 gives an unsigned
        // number. Handing back the record as it was written would therefore fail the type check.
        chapter["wordCount"] = 12;
        chapter["negative"] = -4;
        chapter["half"] = 2.5;
        chapter["whole"] = 1.0;
        chapter["nested"] = Record{{"list", {1, -2, 3.5, nullptr, true}}};
    } else if (variant == "not a number") {
        // JSON has no notation for NaN, so the document cannot hold this value as it was set.
        chapter["score"] = std::nan("");
    } else if (variant == "broken text") {
        // These two bytes cannot occur in UTF-8, so the read must give the text as stored, not as
        // passed in.
        chapter["content"] = std::string(40 * 1024, 'x') + "\xff\xfe";
    } else if (variant == "content not text") {
        chapter["content"] = Record{{"long", std::string(40 * 1024, 'y')}};
    }
    ASSERT_TRUE(m_db.put(kChapters, chapter).ok());
    const QString id = textField(chapter, "id");

    // Opened after the put, this connection has not seen the record and can answer only from the
    // stored document.
    Database fresh;
    ASSERT_TRUE(fresh.open(m_db.path()).ok());
    const Record parsed = *fresh.get(kChapters, id);
    for (const Database *db : {&m_db, &fresh}) {
        const Record read = *db->get(kChapters, id);
        EXPECT_EQ(read.dump(), parsed.dump());
        EXPECT_EQ(typesOf(read), typesOf(parsed));
        const std::optional<SplitRecord> split = SplitRecord::read(*db, kChapters, id, kContent);
        const std::optional<SplitRecord> reference = SplitRecord::read(fresh, kChapters, id, kContent);
        ASSERT_TRUE(split && reference);
        EXPECT_EQ(split->rest.dump(), reference->rest.dump());
        EXPECT_EQ(typesOf(split->rest), typesOf(reference->rest));
        // The text is optional, so this compares its presence as well as its characters.
        EXPECT_EQ(split->text, reference->text);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, DocumentMemoRecords,
                         ::testing::Values("plain", "numbers", "not a number", "broken text",
                                           "content not text"));

TEST_F(DocumentMemoTest, ADocumentChangedBehindTheStoreIsReadAsStored)
{
    const Record chapter = longChapter();
    ASSERT_TRUE(m_db.put(kChapters, chapter).ok());
    // Same length, one character different: only the bytes tell them apart.
    ASSERT_EQ(sqlite3_exec(m_db.handle(), "UPDATE chapters SET doc = replace(doc, '雨夜', '風夜')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const QString id = textField(chapter, "id");
    EXPECT_TRUE(textField(*m_db.get(kChapters, id), "content").endsWith(QStringLiteral("風夜")));
    const std::optional<SplitRecord> split = SplitRecord::read(m_db, kChapters, id, kContent);
    ASSERT_TRUE(split && split->text);
    EXPECT_TRUE(split->text->endsWith(QStringLiteral("風夜")));
}

} // namespace
} // namespace tessaly::test
