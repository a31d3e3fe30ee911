/*
 * Checks how records are created, completed with defaults, deleted, restored and turned into JSON
 * text, along with the clock that dates them. The database tests build records with the creators,
 * store them, run a deletion and then look at what remains; the character test also feeds the
 * deletion's saved state back to restore. The day tests set a global clock and zone, which must be
 * reset afterwards. The serialization tests use the JSON library's own output as the reference for
 * valid text, and parse the result back where the input is broken.
 */
#include "testsupport.h"

#include "store/clock.h"
#include "store/deletions.h"
#include "store/preferencestore.h"
#include "store/recorddefaults.h"

#include <QRegularExpression>

namespace tessaly::test {
namespace {

using RecordsTest = WorkspaceTest;

TEST_F(RecordsTest, CreatorsFillIdentityTimestampsAndDefaults)
{
    const Record chapter = RecordDefaults::chapter(QStringLiteral("book"), 3);
    // Matches a random (version 4) UUID in lower case: the third group starts with 4 and the
    // fourth with 8, 9, a or b.
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    EXPECT_TRUE(uuid.match(textField(chapter, "id")).hasMatch());
    EXPECT_EQ(textField(chapter, "createdAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));
    // 24 characters is the full UTC form: 10 for the date, the T, 12 for the time with
    // milliseconds, and the Z.
    EXPECT_EQ(textField(chapter, "updatedAt").size(), 24);
    EXPECT_EQ(integerField(chapter, "sortOrder"), 3);
    EXPECT_EQ(textField(chapter, "status"), QStringLiteral("draft"));
    EXPECT_EQ(chapter["sourceMeta"]["type"], "manual");

    const Record project = RecordDefaults::project(QStringLiteral("book"));
    // A project is identified by its book, so bookId comes first and there is neither an id nor a
    // creation time.
    EXPECT_EQ(project.begin().key(), "bookId");
    EXPECT_FALSE(project.contains("id"));
    EXPECT_FALSE(project.contains("createdAt"));

    // The id is derived from book and act, so creating the same act of a book again gives the same
    // id instead of a second identity.
    EXPECT_EQ(textField(RecordDefaults::storyAct(QStringLiteral("b1"), QStringLiteral("climax")), "id"),
              QStringLiteral("b1-climax"));
    EXPECT_EQ(textField(RecordDefaults::note(), "bookId"), QString());
    EXPECT_EQ(textField(RecordDefaults::platformStat(QStringLiteral("b"), QStringLiteral("p")), "date"),
              QStringLiteral("2026-03-05"));
}

TEST_F(RecordsTest, MissingFieldsReadAsDefaultsAfterStoredOnes)
{
    const Record stored = Record::parse(R"({"id":"c","bookId":"b","extra":1})");
    const Record read = RecordDefaults::withDefaults(QStringLiteral("chapters"), stored);
    // The "?" fallback tells the two cases apart: empty text means that mood was filled in by the
    // defaults, not that it is still missing.
    EXPECT_EQ(textField(read, "mood", QStringLiteral("?")), QString());
    // Stored fields keep their order and the defaults follow them: after id and bookId, position 2
    // is still extra, a field kept as it was stored.
    EXPECT_EQ(std::next(read.begin(), 2).key(), "extra");
}

// One moment and zone with the results expected there. Weekdays count from Monday as 1, so
// Thursday is 4 and Friday 5.
struct DayCase
{
    const char *now;
    const char *zone;
    int daysBack;
    const char *expectedKey;
    int expectedWeekday;
};

class DayKeyTest : public ::testing::TestWithParam<DayCase>
{
protected:
    // The clock's fixed time and zone are static state, which would otherwise carry over into
    // later tests in the same process.
    void TearDown() override { Clock::reset(); }
};

// Days are stepped back in local time and the result is then named by its UTC date. In the second
// case, Friday 01:00 in Taipei goes back to Thursday 01:00, which is 17:00 UTC on Wednesday, so
// the key is 2026-03-04. The weekday ignores daysBack and remains the local one, 5.
TEST_P(DayKeyTest, FollowsUtcDatesAndTheLocalCalendar)
{
    const DayCase &c = GetParam();
    Clock::setFixedNow(QDateTime::fromString(QString::fromLatin1(c.now), Qt::ISODateWithMs));
    Clock::setLocalZone(QTimeZone(QByteArray(c.zone)));
    EXPECT_EQ(Clock::dayKeyDaysBack(c.daysBack), QString::fromLatin1(c.expectedKey));
    EXPECT_EQ(Clock::localWeekday(), c.expectedWeekday);
}

INSTANTIATE_TEST_SUITE_P(Cases, DayKeyTest,
                         ::testing::Values(
                             // 01:00 on Friday 6 March in UTC+8 is still Thursday 5 March in UTC.
                             DayCase{"2026-03-05T17:00:00.000Z", "Asia/Taipei", 0, "2026-03-05", 5},
                             DayCase{"2026-03-05T17:00:00.000Z", "Asia/Taipei", 1, "2026-03-04", 5},
                             DayCase{"2026-03-05T10:00:00.000Z", "UTC", 0, "2026-03-05", 4},
                             // Across a daylight-saving change the local time of day is kept.
                             DayCase{"2026-03-09T12:00:00.000Z", "America/New_York", 2, "2026-03-07", 1}),
                         [](const auto &info) { return "Case" + std::to_string(info.index); });

TEST_F(RecordsTest, TimestampsAreUtcWithMilliseconds)
{
    // 17:00 at +08:00 is 09:00 UTC. The offset is converted, not cut off, and the 120 milliseconds
    // survive.
    setNow(QStringLiteral("2026-03-05T17:00:00.120+08:00"));
    EXPECT_EQ(Clock::nowIso(), QStringLiteral("2026-03-05T09:00:00.120Z"));
    EXPECT_EQ(Clock::todayKey(), QStringLiteral("2026-03-05"));
}

TEST_F(RecordsTest, DeletingACharacterRemovesRelationsPicturesAndArcOnlyAndRestorePutsThemBack)
{
    const QString book = QStringLiteral("b");
    Record hero = RecordDefaults::character(book);
    Record rival = RecordDefaults::character(book);
    const QString heroId = textField(hero, "id");
    const QString rivalId = textField(rival, "id");
    Record owned = RecordDefaults::characterRelation(book, heroId);
    owned["relatedCharacterId"] = toUtf8(rivalId);
    // The relation belongs to the rival and only points at the hero, so deletion has to match both
    // ends of a relation, not just its owner.
    Record pointing = RecordDefaults::characterRelation(book, rivalId);
    pointing["relatedCharacterId"] = toUtf8(heroId);
    Record unrelated = RecordDefaults::characterRelation(book, rivalId);
    Record picture{{"id", "a1"}, {"ownerType", "character"}, {"ownerId", toUtf8(heroId)}, {"kind", "image"}};
    // Carries the hero's id under another ownerType. It must survive, which shows that assets are
    // matched by type and id together.
    Record cover{{"id", "a2"}, {"ownerType", "book"}, {"ownerId", toUtf8(heroId)}, {"kind", "cover"}};
    Record item = RecordDefaults::item(book);
    item["ownerCharacterId"] = toUtf8(heroId);
    m_db.putMany(QStringLiteral("characters"), {hero, rival});
    m_db.putMany(QStringLiteral("characterRelations"), {owned, pointing, unrelated});
    m_db.putMany(QStringLiteral("characterArcs"),
                 {RecordDefaults::characterArc(book, heroId), RecordDefaults::characterArc(book, rivalId)});
    m_db.putMany(QStringLiteral("assets"), {picture, cover});
    m_db.put(QStringLiteral("items"), item);

    const Deletions::Deleted deleted = Deletions::deleteCharacter(m_db, heroId);
    ASSERT_TRUE(deleted.result);

    EXPECT_FALSE(m_db.get(QStringLiteral("characters"), heroId));
    EXPECT_TRUE(m_db.get(QStringLiteral("characters"), rivalId));
    const std::vector<Record> relations = m_db.all(QStringLiteral("characterRelations"));
    ASSERT_EQ(relations.size(), 1u);
    EXPECT_EQ(relations.front()["id"], unrelated["id"]);
    EXPECT_EQ(m_db.count(QStringLiteral("characterArcs")), 1);
    EXPECT_FALSE(m_db.get(QStringLiteral("assets"), QStringLiteral("a1")));
    EXPECT_TRUE(m_db.get(QStringLiteral("assets"), QStringLiteral("a2")));
    // The item is not deleted and keeps the id of the missing character, so the link holds again
    // once the character is restored.
    EXPECT_EQ(textField(*m_db.get(QStringLiteral("items"), textField(item, "id")), "ownerCharacterId"),
              heroId);

    // What went with the character comes back with it.
    ASSERT_TRUE(Deletions::restore(m_db, deleted.before));
    // Compares the whole record, so restoring must bring back the stored fields unchanged, not
    // create a fresh character with the same id.
    EXPECT_EQ(m_db.get(QStringLiteral("characters"), heroId), hero);
    EXPECT_EQ(m_db.count(QStringLiteral("characterRelations")), 3);
    EXPECT_EQ(m_db.count(QStringLiteral("characterArcs")), 2);
    EXPECT_EQ(m_db.get(QStringLiteral("assets"), QStringLiteral("a1")), picture);
}

TEST_F(RecordsTest, PictureDeletionsClearTheirReferences)
{
    Record hero = RecordDefaults::character(QStringLiteral("b"));
    hero["avatarAssetId"] = "p1";
    Record entry = RecordDefaults::worldEntry(QStringLiteral("b"));
    entry["imageAssetId"] = "p2";
    Record platform = RecordDefaults::platform(QStringLiteral("b"));
    const QString platformId = textField(platform, "id");
    m_db.put(QStringLiteral("characters"), hero);
    m_db.put(QStringLiteral("worldEntries"), entry);
    m_db.put(QStringLiteral("platforms"), platform);
    // These assets hold nothing but an id, so p2 can only be found through the entry's
    // imageAssetId, not through owner fields.
    m_db.putMany(QStringLiteral("assets"), {Record{{"id", "p1"}}, Record{{"id", "p2"}}});
    m_db.putMany(QStringLiteral("platformStats"),
                 {RecordDefaults::platformStat(QStringLiteral("b"), platformId),
                  RecordDefaults::platformStat(QStringLiteral("b"), QStringLiteral("other"))});

    // Takes the character as well as the picture, because the avatar reference has to be cleared
    // along with the asset.
    ASSERT_TRUE(Deletions::deleteGalleryPicture(m_db, textField(hero, "id"), QStringLiteral("p1")));
    ASSERT_TRUE(Deletions::deleteWorldEntry(m_db, textField(entry, "id")));
    ASSERT_TRUE(Deletions::deletePlatform(m_db, platformId));

    EXPECT_TRUE((*m_db.get(QStringLiteral("characters"), textField(hero, "id")))["avatarAssetId"].is_null());
    EXPECT_EQ(m_db.count(QStringLiteral("assets")), 0);
    EXPECT_EQ(m_db.count(QStringLiteral("worldEntries")), 0);
    EXPECT_EQ(m_db.count(QStringLiteral("platforms")), 0);
    // Only the statistics of the deleted platform go; the row for "other" stays.
    EXPECT_EQ(m_db.count(QStringLiteral("platformStats")), 1);
}

TEST_F(RecordsTest, PreferencesPersistInTheirFile)
{
    const QString path = pathInTemp(QStringLiteral("preferences.ini"));
    {
        PreferenceStore store(path);
        store.setValue(QStringLiteral("tessaly.module"), QStringLiteral("\"chapters\""));
        store.setValue(QStringLiteral("tessaly.book"), QStringLiteral("null"));
        // Set and removed before anything is flushed: the key must be absent on reopening, which
        // differs from holding the text "null".
        store.remove(QStringLiteral("tessaly.book"));
    }
    PreferenceStore reopened(path);
    EXPECT_EQ(reopened.value(QStringLiteral("tessaly.module")), QStringLiteral("\"chapters\""));
    EXPECT_FALSE(reopened.value(QStringLiteral("tessaly.book")));
}

} // namespace
} // namespace tessaly::test

namespace tessaly::test {
namespace {

class SerializeTest : public ::testing::TestWithParam<const char *>
{
};

TEST_P(SerializeTest, MatchesTheJsonLibraryForValidText)
{
    const Record record = Record::parse(GetParam());
    // The output must equal dump() byte for byte, so spacing, key order and the choice of escapes
    // all count. Parsing it back then confirms that no content was lost.
    EXPECT_EQ(serializeRecord(record), record.dump());
    EXPECT_EQ(Record::parse(serializeRecord(record)), record);
}

INSTANTIATE_TEST_SUITE_P(
    Records, SerializeTest,
    ::testing::Values(R"({"a":"plain","n":-12,"f":1.5,"t":true,"z":null})",
                      R"({"esc":"q\" b\\ \n\r\t\b\f \u0001 \u001f \u007f /"})",
                      R"({"cjk":"天地玄黃，宇宙洪荒。","emoji":"𝄞😀","mixed":"naïve 한국"})",
                      R"({"nested":{"list":[1,"two",{"three":[]}],"empty":{}},"k\"ey":0})"),
    [](const auto &info) { return "Case" + std::to_string(info.index); });

// Long texts are scanned in blocks: a byte to escape must be found wherever it falls in one.
TEST(SerializeLongTextTest, EscapesAtEveryPositionOfABlock)
{
    for (const char special : {'"', '\\', '\n', '\x01', '\x1f'}) {
        // Moves the special byte through offsets 0 to 39, with multi-byte characters and plain
        // text after it, so scanning must also resume correctly once something has been escaped.
        for (size_t at = 0; at < 40; ++at) {
            const std::string text =
                std::string(at, 'a') + special + "天地玄黃，宇宙洪荒。" + std::string(20, 'z');
            Record record = Record::object();
            record["text"] = text;
            // Starts as false so that the check below passes only if the serializer sets it; the
            // invalid-text test starts from true for the same reason.
            bool faithful = false;
            EXPECT_EQ(serializeRecord(record, &faithful), record.dump()) << int(special) << " at " << at;
            EXPECT_TRUE(faithful);
        }
    }
}

TEST(SerializeInvalidTest, InvalidUtf8BecomesReplacementCharacters)
{
    Record record = Record::object();
    const std::string longValid(40, 'x');
    // The 40 valid bytes put the damage well into the text. Then \xC3 lacks its second byte and
    // becomes one replacement character, with the "(" kept. The encoded surrogate \xED\xA0\x80
    // becomes three, one for each byte, and the valid four-byte emoji passes through. The length
    // of 12 counts these bytes exactly.
    record["text"] = longValid + std::string("ok\xC3(\xED\xA0\x80\xF0\x9F\x98\x80!", 12);
    bool faithful = true;
    // The result is parsed back instead of compared with dump(), which by default throws on
    // invalid UTF-8.
    const Record back = Record::parse(serializeRecord(record, &faithful));
    EXPECT_EQ(back["text"],
              longValid + "ok\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xF0\x9F\x98\x80!");
    EXPECT_FALSE(faithful);
}

} // namespace
} // namespace tessaly::test
