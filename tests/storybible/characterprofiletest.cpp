/*
 * Checks the HTML body, title and file name of a character profile. SetUp stores a small book
 * whose records each carry an edge case, CharacterProfileSources::read gathers what belongs to one
 * character, and characterProfileBody turns that into text. The tests look for exact pieces of
 * markup, so a change in order, separators or escaping shows up here.
 */
#include "storybible/characterprofile.h"

#include "app/i18n.h"
#include "store/clock.h"
#include "store/tablenames.h"
#include "testsupport.h"

#include <QBuffer>
#include <QImage>

namespace tessaly {
namespace {

// Encodes a plain picture as JPEG in memory. The format matters to the image test, which expects
// PNG in the body.
QString pictureDataUrl(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

class CharacterProfileTest : public test::WorkspaceTest
{
protected:
    void SetUp() override
    {
        // Has to come first: the records below go into the database that the base class provides.
        test::WorkspaceTest::SetUp();
        I18n::instance().setLanguage(QStringLiteral("zh-TW"));
        put(Tables::books, R"({"id":"b1","title":"青雲志"})");
        // The three chapters differ in how they name the character: c1 by name in its content, c2
        // not at all and without a title, c3 by the alias 阿動 in its summary, with no content.
        put(Tables::chapters,
            R"({"id":"c1","bookId":"b1","title":"初入山門","sortOrder":0,"content":"<p>林動上山</p>"})");
        put(Tables::chapters,
            R"({"id":"c2","bookId":"b1","title":"","sortOrder":1,"content":"<p>lin 不在</p>"})");
        put(Tables::chapters,
            R"({"id":"c3","bookId":"b1","title":"決戰","sortOrder":2,"summary":"阿動出手"})");
        // The blank alias must vanish from the joined list, the empty faction must show as a dash,
        // and the tags in the description must not reach the page. The empty chapterIds makes the
        // profile look for appearances itself.
        put(Tables::characters, R"({"id":"k1","bookId":"b1","name":"林動","aliases":["阿動"," ","小林"],
            "role":"protagonist","faction":"","height":"180","eyeColor":"黑",
            "appearanceDescription":"劍眉<b>星目</b>","personalityTraits":["沉穩","倔強"],"secrets":"身世",
            "chapterIds":[]})");
        // The angle brackets in the name show whether values are escaped.
        put(Tables::characters, R"({"id":"k2","bookId":"b1","name":"<蕭炎>","role":"antagonist"})");
        put(Tables::characterRelations, R"({"id":"r1","bookId":"b1","characterId":"k1",
            "relatedCharacterId":"k2","types":["enemy","rival"],"description":"宿敵"})");
        // Points to a character that has no record, so the heading needs a substitute name.
        put(Tables::characterRelations, R"({"id":"r2","bookId":"b1","characterId":"k1",
            "relatedCharacterId":"gone","types":["friend"]})");
        // A second relation to k2, stored after the one to "gone", so grouping has to bring it
        // back to r1.
        put(Tables::characterRelations, R"({"id":"r3","bookId":"b1","characterId":"k1",
            "relatedCharacterId":"k2","types":["lover"],"description":"後來和解"})");
        // Runs from k2 to k1 and must not appear in the profile of k1.
        put(Tables::characterRelations, R"({"id":"r4","bookId":"b1","characterId":"k2",
            "relatedCharacterId":"k1","types":["family"],"description":"不屬於林動"})");
    }

    void put(const QString &table, const char *json) { ASSERT_TRUE(m_db.put(table, Record::parse(json))); }

    // Reports a failed read and goes on with empty sources, so the calling test never dereferences
    // an empty optional.
    CharacterProfileSources sources(const char *id = "k1")
    {
        std::optional<CharacterProfileSources> read = CharacterProfileSources::read(m_db, id);
        EXPECT_TRUE(read.has_value());
        return read.value_or(CharacterProfileSources{});
    }
};

TEST_F(CharacterProfileTest, SectionsInOrderWithFixedHeadingsAndEscapedValues)
{
    const QString body = characterProfileBody(sources());
    QStringList headings{"基本資料", "外貌", "性格與背景", "關係網絡", "出場章節"};
    // indexOf gives -1 for a missing heading, and the comparison is strict, so each heading must
    // exist and lie behind the one before. The first can't be at 0 either, because the name and
    // faction stand above it.
    qsizetype at = 0;
    for (const QString &heading : headings) {
        const qsizetype found = body.indexOf(QStringLiteral("<h2>%1</h2>").arg(heading));
        EXPECT_GT(found, at) << heading.toStdString();
        at = found;
    }
    // Without pictures the whole section is left out, whereas an empty nickname keeps its line
    // with a dash.
    EXPECT_FALSE(body.contains(QStringLiteral("圖像")));
    EXPECT_FALSE(body.contains(QStringLiteral("<img")));
    EXPECT_TRUE(body.contains(QStringLiteral("<b>別名</b>：阿動、小林")));
    EXPECT_TRUE(body.contains(QStringLiteral("<b>暱稱</b>：—")));
    EXPECT_TRUE(body.contains(QStringLiteral("<b>角色定位</b>：protagonist")));
    // The faction under the name.
    EXPECT_TRUE(body.contains(QStringLiteral(">—</p><h2>基本資料")));
    // In this section empty fields are skipped, so weight is missing. The tags within the
    // description turn into a space between the words they divided.
    EXPECT_TRUE(body.contains(QStringLiteral("<p>身高：180</p><p>眼睛：黑</p><p>劍眉 星目</p><h2>")));
    EXPECT_FALSE(body.contains(QStringLiteral("體重")));
    EXPECT_TRUE(body.contains(QStringLiteral("<p>性格：沉穩、倔強</p><p>秘密：身世</p><h2>")));
    // Groups in the order of their first relation; a related character that is gone.
    EXPECT_TRUE(
        body.contains(QStringLiteral("<h3>&lt;蕭炎&gt;</h3><p>敵人、對手、戀人</p><p>宿敵</p><p>後來和解</p>"
                                     "<h3>請選擇角色</h3><p>朋友</p>")));
    EXPECT_FALSE(body.contains(QStringLiteral("不屬於林動")));
    // Without linked chapters the detected ones, matched case and all.
    EXPECT_TRUE(body.contains(QStringLiteral("<h2>出場章節</h2><p>第 1 章 初入山門、第 3 章 決戰</p>")));
}

TEST_F(CharacterProfileTest, TypeFilterLinkedChaptersAndImages)
{
    // Takes the place of the k1 from SetUp, now with linked chapters. The id "missing" belongs to
    // no chapter and must be passed over.
    put(Tables::characters, R"({"id":"k1","bookId":"b1","name":"林動","chapterIds":["c2","missing"],
        "avatarAssetId":"a2"})");
    // Of the three assets just a2 counts: a1 has no data, and a3 belongs to a book although its
    // ownerId is the same.
    put(Tables::assets, R"({"id":"a1","ownerType":"character","ownerId":"k1","kind":"image","data":""})");
    ASSERT_TRUE(m_db.put(Tables::assets, Record{{"id", "a2"},
                                                {"ownerType", "character"},
                                                {"ownerId", "k1"},
                                                {"kind", "image"},
                                                {"data", toUtf8(pictureDataUrl(90, 60))}}));
    ASSERT_TRUE(m_db.put(Tables::assets, Record{{"id", "a3"},
                                                {"ownerType", "book"},
                                                {"ownerId", "k1"},
                                                {"data", toUtf8(pictureDataUrl(10, 10))}}));
    I18n::instance().setLanguage(QStringLiteral("en"));
    const QString body = characterProfileBody(sources(), QStringLiteral("lover"));
    // Only r3 has the type lover, so the description of r1 goes too. The label follows the
    // language, while the section headings stay Chinese.
    EXPECT_TRUE(body.contains(QStringLiteral("<h3>&lt;蕭炎&gt;</h3><p>Lover</p><p>後來和解</p><h2>")));
    EXPECT_FALSE(body.contains(QStringLiteral("宿敵")));
    // The link decides here, not the text: c2 doesn't name the character. Having no title, it
    // shows its number alone.
    EXPECT_TRUE(body.contains(QStringLiteral("<h2>出場章節</h2><p>Chapter 2</p>")));
    EXPECT_EQ(body.count(QStringLiteral("<img")), 2); // the avatar and the one image with data
    EXPECT_TRUE(body.contains(QStringLiteral("<h2>圖像</h2><table")));
    // The stored picture is a JPEG, so this prefix shows that it was encoded anew before it went
    // into the body.
    EXPECT_TRUE(body.startsWith(QStringLiteral("<p align=\"center\"><img src=\"data:image/png;base64,")));

    // The one family relation is r4, which starts at k2, so nothing is left for k1 and the section
    // shows a dash.
    const QString none = characterProfileBody(sources(), QStringLiteral("family"));
    EXPECT_TRUE(none.contains(QStringLiteral("<h2>關係網絡</h2><p>—</p>")));
}

TEST_F(CharacterProfileTest, TitleAndFileName)
{
    const CharacterProfileSources profile = sources();
    EXPECT_EQ(characterProfileDocument(profile).title, QStringLiteral("林動｜角色檔案"));
    EXPECT_EQ(characterProfileDocument(profile).watermark, QStringLiteral("Tessaly"));
    EXPECT_EQ(characterProfileFileName(profile.character), QStringLiteral("林動_角色檔案_2026-03-05.pdf"));

    // 23:30 UTC is 07:30 on 6 March in Taipei. The file name still says 5 March, so its date is
    // the UTC one and not the local day.
    setNow(QStringLiteral("2026-03-05T23:30:00.000Z"));
    Clock::setLocalZone(QTimeZone("Asia/Taipei"));
    const Record blank{{"id", "x"}, {"name", " "}};
    EXPECT_EQ(characterProfileFileName(blank), QStringLiteral("character_角色檔案_2026-03-05.pdf"));
    // Slashes become hyphens, which keeps the name from being read as a path; the dots remain.
    EXPECT_EQ(characterProfileFileName(Record{{"name", "../a/b"}}),
              QStringLiteral("..-a-b_角色檔案_2026-03-05.pdf"));
    CharacterProfileSources untitled;
    untitled.character = blank;
    // A blank name has two substitutes: this one in the title, "character" in the file name.
    EXPECT_EQ(characterProfileDocument(untitled).title, QStringLiteral("未命名角色｜角色檔案"));
    EXPECT_FALSE(CharacterProfileSources::read(m_db, QStringLiteral("nobody")).has_value());
}

} // namespace
} // namespace tessaly
