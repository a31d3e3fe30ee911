/*
 * Checks the HTML body, title and file name made for a book's story structure. Tests put JSON
 * records into a temporary workspace, StructureDocumentSources::read() collects those of one book,
 * and the document functions work from that collection alone. The first test pins the whole body
 * of an empty book, the second looks for fragments of a filled one.
 */
#include "testsupport.h"

#include "app/i18n.h"
#include "store/tablenames.h"
#include "storybible/structuredocument.h"

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

class StructureDocumentTest : public WorkspaceTest
{
protected:
    void put(const char *table, const char *record)
    {
        // ASSERT_TRUE leaves only this helper on failure: the test is marked as failed but
        // continues with its next line.
        ASSERT_TRUE(m_db.put(QString::fromLatin1(table), Record::parse(record)).ok());
    }
    StructureDocumentSources read(const char *bookId = "b1") const
    {
        // The book has to exist, because read() gives an empty result for an unknown id and
        // value() then has nothing to return.
        return StructureDocumentSources::read(m_db, QString::fromLatin1(bookId)).value();
    }
};

TEST_F(StructureDocumentTest, AnEmptyBookHasEveryHeadingWithDashes)
{
    // The language belongs to a shared instance and outlasts a test, so each test sets its own. It
    // changes the act headings (Opening here, 高潮 below), while the section headings stay Chinese.
    I18n::instance().setLanguage(QStringLiteral("en"));
    put("books", R"({"id":"b1","title":""})");
    const DocumentPdfInput document = structureDocument(read());
    EXPECT_EQ(document.title, QStringLiteral("Story｜故事結構"));
    EXPECT_EQ(document.bodyHtml,
              QStringLiteral(
                  "<h2>四幕結構</h2><h3>Opening</h3><p>—</p><h3>Middle</h3><p>—</p><h3>Climax</h3><p>—</p>"
                  "<h3>Ending</h3><p>—</p><h2>伏筆追蹤</h2><ul><li>—</li></ul><h2>衝突清單</h2>"
                  "<ul><li>—</li></ul><h2>角色弧線</h2><p>—</p>"));
    // The fallback title is in lower case here, unlike in the document title. The JSON put above
    // supplies no date for the name.
    EXPECT_EQ(structureDocumentFileName(read().book), QStringLiteral("story_故事結構_2026-03-05.pdf"));
    EXPECT_FALSE(StructureDocumentSources::read(m_db, QStringLiteral("gone")));
}

TEST_F(StructureDocumentTest, RecordsAreListedEscapedWithTheirStatusOrDescription)
{
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    put("books", R"({"id":"b1","title":"長夜"})");
    // The raw string leaves \n to the JSON parser, so the notes hold a real blank line. It
    // separates two paragraphs and produces no empty one.
    put("storyActs", R"({"id":"b1-climax","bookId":"b1","act":"climax","notes":"決戰\n\n勝 & 敗"})");
    put("foreshadowing", R"({"id":"f1","bookId":"b1","description":"玉佩 & 裂痕","status":"unresolved"})");
    put("foreshadowing", R"({"id":"f2","bookId":"b1","description":"","status":"resolved"})");
    put("foreshadowing", R"({"id":"fx","bookId":"other","description":"別處","status":"resolved"})");
    put("conflicts",
        R"({"id":"k1","bookId":"b1","title":"正邪","description":"魔教東進","status":"active"})");
    // The description is a single space, which counts as blank, so the list shows the status
    // "paused" in its place.
    put("conflicts", R"({"id":"k2","bookId":"b1","title":"","description":" ","status":"paused"})");
    put("characters", R"({"id":"c1","bookId":"b1","name":"林風"})");
    put("characters", R"({"id":"c2","bookId":"b1","name":""})");
    put("characterArcs",
        R"({"id":"r1","bookId":"b1","characterId":"c1","beginning":"守山","middle":"","ending":"掌門"})");
    const QString body = structureDocumentBody(read());
    EXPECT_TRUE(body.contains(QStringLiteral("<h3>高潮</h3><p>決戰</p><p>勝 &amp; 敗</p>")))
        << body.toStdString();
    // The closing </ul> is part of the expected text, which proves that nothing follows f2 in the
    // list.
    EXPECT_TRUE(body.contains(QStringLiteral(
        "<li><b>玉佩 &amp; 裂痕</b> — unresolved</li><li><b>未命名伏筆</b> — resolved</li></ul>")));
    EXPECT_FALSE(body.contains(QStringLiteral("別處")));
    EXPECT_TRUE(
        body.contains(QStringLiteral("<li><b>正邪</b> — 魔教東進</li><li><b>未命名衝突</b> — paused</li>")));
    // The arc is matched to 林風 through characterId. The second character has neither name nor arc
    // and still gets a heading, with a placeholder name.
    EXPECT_TRUE(
        body.contains(QStringLiteral("<h3>林風</h3><p><b>起點</b></p><p>守山</p><p><b>轉變</b></p><p>—</p>"
                                     "<p><b>終點</b></p><p>掌門</p><h3>未命名角色</h3>")))
        << body.toStdString();
    EXPECT_EQ(structureDocument(read()).title, QStringLiteral("長夜｜故事結構"));
    EXPECT_EQ(structureDocumentFileName(read().book), QStringLiteral("長夜_故事結構_2026-03-05.pdf"));
}

} // namespace
} // namespace tessaly::test
