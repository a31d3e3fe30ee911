/*
 * Drives a StructureSession against a real test database, from an edit in a working copy to the
 * stored record and back to the session's lists. Edits wait for the save rule or for leave(),
 * whereas the add functions store at once. The session's own lists and presence flags follow the
 * database only after the event loop has run, so tests wait for those and read the database
 * directly for the rest.
 */
#include "structurefixture.h"

#include "app/workingcopy.h"
#include "store/tablenames.h"
#include "storybible/structuresession.h"

namespace tessaly::test {
namespace {

// The working copies store 1 ms after the last change, so tests wait for the event loop only.
class StructureSessionTest : public StructureTest
{
protected:
    void SetUp() override
    {
        StructureTest::SetUp();
        m_session = std::make_unique<StructureSession>(m_db);
        // Set before setBook(), so the short pause is in force before the session has a book to
        // work on. Tests about leave() replace it with an hour.
        m_session->setSaveRule(SaveRule::afterQuiet(std::chrono::milliseconds(1)));
        m_session->setBook(m_bookId);
    }
    void TearDown() override
    {
        // The session was built on m_db, so it has to go before the base class tears down. Left to
        // the destructor, it would outlive that step.
        m_session.reset();
        StructureTest::TearDown();
    }
    // Reads the database and not the session. A missing record gives an empty string, so this
    // can't tell it from an empty field.
    QString storedText(const QString &table, const QString &id, const char *field) const
    {
        const std::optional<Record> record = m_db.get(table, id);
        return record ? textField(*record, field) : QString();
    }

    std::unique_ptr<StructureSession> m_session;
};

TEST_F(StructureSessionTest, AnActIsStoredUnderItsBookAndActAfterThePause)
{
    WorkingCopy *climax = m_session->actCopy(QStringLiteral("climax"));
    m_session->edit(climax, [](Record &act) { act["notes"] = "決戰"; });
    // The event loop hasn't run since the edit, so the timer can't have fired, however short the
    // pause.
    EXPECT_FALSE(m_db.get(Tables::storyActs, m_bookId + QStringLiteral("-climax")));
    ASSERT_TRUE(
        waitFor([&] { return storedText(Tables::storyActs, m_bookId + "-climax", "notes") == "決戰"; }));
    const Record act = m_db.get(Tables::storyActs, m_bookId + QStringLiteral("-climax")).value();
    // The edit set only the notes. Book and act come from the copy, which actCopy() prepared
    // although no record existed.
    EXPECT_EQ(act["bookId"], toUtf8(m_bookId));
    EXPECT_EQ(act["act"], "climax");
    EXPECT_TRUE(m_session->presence().acts);
}

TEST_F(StructureSessionTest, LeavingStoresWhatIsPendingAtOnce)
{
    // With an hour to wait, the timer can't store the text during the test, so only leave() can
    // have done it.
    m_session->setSaveRule(SaveRule::afterQuiet(std::chrono::hours(1)));
    const QString id = addForeshadowing(QStringLiteral("玉佩"), QStringLiteral("unresolved"));
    WorkingCopy *copy = m_session->recordCopy(Tables::foreshadowing, id);
    m_session->edit(copy, [](Record &record) { record["description"] = "玉佩上的裂痕"; });
    ASSERT_TRUE(m_session->leave().ok());
    EXPECT_EQ(storedText(Tables::foreshadowing, id, "description"), QStringLiteral("玉佩上的裂痕"));
}

TEST_F(StructureSessionTest, AMissingArcIsCreatedByItsFirstChangeOnce)
{
    const QString hero = addCharacter(QStringLiteral("林風"));
    ASSERT_TRUE(waitFor([&] { return m_session->characters().size() == 1; }));
    WorkingCopy *arc = m_session->arcCopy(hero);
    EXPECT_EQ(m_session->arcCopy(hero), arc);
    // Asking for an arc must not create one; a look at a character would otherwise leave an empty
    // record behind.
    EXPECT_TRUE(m_db.all(Tables::characterArcs).empty());
    m_session->edit(arc, [](Record &record) { record["middle"] = "下山"; });
    ASSERT_TRUE(waitFor([&] { return m_db.all(Tables::characterArcs).size() == 1; }));
    const Record stored = m_db.all(Tables::characterArcs).front();
    EXPECT_EQ(stored["characterId"], toUtf8(hero));
    EXPECT_EQ(stored["bookId"], toUtf8(m_bookId));
    EXPECT_EQ(stored["middle"], "下山");
    EXPECT_EQ(stored["beginning"], "");
    // The copy stays the same object after its record is created. A second copy for the same
    // character could lead to a second arc, and the pointer held by an editor would no longer be
    // the current one.
    EXPECT_EQ(m_session->arcCopy(hero), arc);
    EXPECT_TRUE(m_session->presence().writtenArc);
}

// Another view writing the same table (here: another field of the record and another record)
// takes nothing typed here away.
TEST_F(StructureSessionTest, TypingSurvivesAWriteOfTheSameTableElsewhere)
{
    m_session->setSaveRule(SaveRule::afterQuiet(std::chrono::hours(1)));
    const QString id = addConflict(QStringLiteral("正邪"));
    WorkingCopy *copy = m_session->recordCopy(Tables::conflicts, id);
    m_session->edit(copy, [](Record &record) { record["description"] = "魔教東"; });
    // Read from the database, so this record lacks the text still pending in the copy. Writing it
    // back stores the old description along with the new status.
    Record elsewhere = m_db.get(Tables::conflicts, id).value();
    elsewhere["status"] = "paused";
    ASSERT_TRUE(m_db.put(Tables::conflicts, elsewhere).ok());
    addConflict(QStringLiteral("師門"));
    // The second conflict makes the reload visible: once the list has two entries, the session has
    // taken in the outside writes.
    ASSERT_TRUE(waitFor([&] { return m_session->conflicts().size() == 2; }));
    m_session->edit(copy, [](Record &record) { record["description"] = "魔教東進"; });
    ASSERT_TRUE(m_session->leave().ok());
    EXPECT_EQ(storedText(Tables::conflicts, id, "description"), QStringLiteral("魔教東進"));
    // Both changes survive: the typed description replaces the old one and "paused" stays. Storing
    // the copy as a whole, as it was before the outside write, would have reset the status.
    EXPECT_EQ(storedText(Tables::conflicts, id, "status"), QStringLiteral("paused"));
}

TEST_F(StructureSessionTest, NewRecordsHaveTheirDefaults)
{
    ASSERT_TRUE(m_session->addConflict(QStringLiteral("subplot")).result.ok());
    ASSERT_TRUE(m_session->addForeshadowing().result.ok());
    ASSERT_TRUE(m_session->addContradiction().result.ok());
    // Nothing waits before this read, so the add functions must have stored already. front() is
    // the right record because each table holds just one.
    const Record conflict = m_db.all(Tables::conflicts).front();
    EXPECT_EQ(conflict["type"], "subplot");
    EXPECT_EQ(conflict["status"], "active");
    const Record foreshadowing = m_db.all(Tables::foreshadowing).front();
    EXPECT_EQ(foreshadowing["status"], "unresolved");
    EXPECT_TRUE(foreshadowing["revealChapterId"].is_null());
    const Record contradiction = m_db.all(Tables::plotContradictions).front();
    EXPECT_EQ(contradiction["severity"], "review");
    EXPECT_EQ(contradiction["status"], "unresolved");
    ASSERT_TRUE(waitFor([&] { return m_session->presence().any(); }));
}

TEST_F(StructureSessionTest, TheTimelineFollowsChapterTags)
{
    addCharacter(QStringLiteral("林風"));
    addTaggedChapter(QStringLiteral("一"), {QStringLiteral("林風")}, {QStringLiteral("青雲門")}, 1);
    // Two locations on the second chapter: the alert has to name 落霞鎮, the first of them, and not
    // 東海.
    addTaggedChapter(QStringLiteral("二"), {QStringLiteral("林風")},
                     {QStringLiteral("落霞鎮"), QStringLiteral("東海")}, 2);
    ASSERT_TRUE(waitFor([&] { return m_session->timelineAlerts().size() == 1; }));
    EXPECT_EQ(m_session->timelineAlerts().front(),
              (TimelineAlert{QStringLiteral("林風"), QStringLiteral("青雲門"), QStringLiteral("落霞鎮")}));
}

} // namespace
} // namespace tessaly::test
