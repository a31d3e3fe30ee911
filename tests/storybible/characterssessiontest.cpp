/*
 * Exercises CharactersSession directly on the store, without a view. open() gives it the book,
 * which selects the first character and starts the search for chapters that name it. edit()
 * changes only the selected character's draft; save(), a new selection or the timed save stores it
 * with the current time. Edits to abilities and relations are stored by their own calls. The tests
 * compare the session's lists with the stored records, and move the clock with setNow() to tell
 * one save from another.
 */
#include "charactersfixture.h"

#include "app/downscaledimage.h"
#include "app/workingcopy.h"
#include "store/livequery.h"
#include "store/tablenames.h"
#include "storybible/characterssession.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace tessaly::test {
namespace {

class CharactersSessionTest : public CharactersTest
{
protected:
    void SetUp() override
    {
        CharactersTest::SetUp();
        // A known starting time, so that a later setNow() makes a new updatedAt recognisable.
        setNow(QStringLiteral("2026-05-01T10:00:00.000Z"));
    }
    std::unique_ptr<CharactersSession> open()
    {
        auto session = std::make_unique<CharactersSession>(m_db);
        session->setBook(m_bookId);
        // Waits for the chapter search that setBook() starts, so tests begin with the session at
        // rest. It is EXPECT because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !session->chapters().isRunning(); }));
        return session;
    }
};

TEST_F(CharactersSessionTest, FirstCharacterIsSelectedAndFilterChecksNamesAliasesRoleAndFaction)
{
    const QString a = addCharacter("Lin Feng", {{"faction", "Azure Sect"}, {"role", "protagonist"}});
    const QString b =
        addCharacter("Mo", {{"aliases", Record::array({"Shadow Blade"})}, {"role", "antagonist"}});
    auto session = open();
    ASSERT_EQ(session->characters().size(), 2u);
    EXPECT_EQ(session->selectedId(), textField(session->characters().front(), "id"));

    struct Case
    {
        // Its values are, in order, the query, the role and the faction.
        CharacterFilter filter;
        QStringList expected;
    };
    // The query ignores case and also looks at aliases and faction: shadow finds Mo by alias,
    // AZURE finds Lin Feng by faction. A part of the faction is enough, as sect shows. All
    // conditions must hold together: lin fits one character and antagonist the other, so the last
    // case lists none.
    const std::vector<Case> cases{
        {{"shadow", {}, {}}, {b}}, {{"AZURE", {}, {}}, {a}},        {{{}, "antagonist", {}}, {b}},
        {{{}, {}, "sect"}, {a}},   {{"lin", "antagonist", {}}, {}},
    };
    for (const Case &c : cases) {
        session->setFilter(c.filter);
        EXPECT_EQ(recordIds(session->listed()), c.expected) << c.filter.query.toStdString();
    }
}

TEST_F(CharactersSessionTest, AddCharacterCreatesItsArcAndSelectsIt)
{
    auto session = open();
    ASSERT_TRUE(session->createCharacter().result);
    const QString id = session->selectedId();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(textField(stored(Tables::characters, id), "role"), "protagonist");
    // The arc is a record of its own that points back to the character by characterId.
    EXPECT_TRUE(m_db.firstWhere(Tables::characterArcs, "characterId", toUtf8(id)).has_value());
}

TEST_F(CharactersSessionTest, SavingStampsAndMovingOnStoresThePendingEdit)
{
    const QString a = addCharacter("A");
    const QString b = addCharacter("B");
    auto session = open();
    session->select(a);
    session->edit([](Record &c) { c["name"] = "Changed"; });
    // Moved on after the edit and before save(): the stamp is the time of saving, 11:00, not that
    // of typing.
    setNow(QStringLiteral("2026-05-01T11:00:00.000Z"));
    ASSERT_TRUE(session->save());
    EXPECT_EQ(textField(stored(Tables::characters, a), "name"), "Changed");
    EXPECT_EQ(textField(stored(Tables::characters, a), "updatedAt"), "2026-05-01T11:00:00.000Z");

    session->edit([](Record &c) { c["name"] = "Typed just now"; });
    // No save() comes before this; select() has to store the draft of the first character itself.
    ASSERT_TRUE(session->select(b));
    EXPECT_EQ(textField(stored(Tables::characters, a), "name"), "Typed just now");
    EXPECT_EQ(textField(session->selected()->draft(), "name"), "B");
}

TEST_F(CharactersSessionTest, TheTimedSaveStoresAnEditOnceAndNothingWithoutOne)
{
    const QString a = addCharacter("A");
    auto session = open();
    session->setSaveRule(SaveRule::every(std::chrono::milliseconds(5))); // stands in for the minute
    const QString before = textField(stored(Tables::characters, a), "updatedAt");
    QSignalSpy autoSaved(session.get(), &CharactersSession::autoSaved);
    // Ten of the 5 ms periods pass without an edit, and none may save or change the stamp.
    EXPECT_FALSE(autoSaved.wait(50));
    EXPECT_EQ(textField(stored(Tables::characters, a), "updatedAt"), before);

    // Set before the edit, so whichever tick stores it stamps 12:00.
    setNow(QStringLiteral("2026-05-01T12:00:00.000Z"));
    session->edit([](Record &c) { c["age"] = "17"; });
    ASSERT_TRUE(autoSaved.wait());
    EXPECT_EQ(textField(stored(Tables::characters, a), "age"), "17");
    EXPECT_EQ(textField(stored(Tables::characters, a), "updatedAt"), "2026-05-01T12:00:00.000Z");
    // Ten more periods: an edit already stored is not pending and must not be saved again.
    EXPECT_FALSE(autoSaved.wait(50));
    EXPECT_EQ(autoSaved.count(), 1);
}

// Each part of the profile has its own read, and what the session wrote itself is not read back:
// the list takes the saved character as written, a change typed into a tab updates its record.
TEST_F(CharactersSessionTest, OwnWritesReadNothingAgain)
{
    const QString a = addCharacter("A");
    const QString b = addCharacter("B");
    addRelation(a, b, {"friend"});
    auto session = open();
    session->select(a);
    ASSERT_TRUE(session->addAbility());
    const QString ability = textField(session->abilities().front(), "id");
    const QList<LiveQuery *> queries = session->queries();
    // One count per query, so a needless read shows up in whichever query made it.
    const auto runs = [&] {
        QList<int> counts;
        for (const LiveQuery *query : queries)
            counts.append(query->runCount());
        return counts;
    };
    // Two passes of the event loop, so that work posted during the first also gets its turn before
    // the counts are taken.
    const auto settled = [&] {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return runs();
    };
    // Taken after the reads caused by opening, selecting and adding; from here on the counts must
    // stand still.
    const QList<int> start = settled();

    session->edit([](Record &c) { c["name"] = "Ayla"; });
    ASSERT_TRUE(session->save());
    const QList<int> expected = start;
    EXPECT_EQ(settled(), expected);
    // The list shows the new name although no query ran, so the session put the written record
    // into it.
    EXPECT_EQ(textField(*session->character(a), "name"), "Ayla");
    EXPECT_EQ(textField(stored(Tables::characters, a), "name"), "Ayla");

    // Stored by this call alone, with no save() after it, unlike an edit of the character.
    ASSERT_TRUE(
        session->editBelonging(Tables::abilities, ability, [](Record &r) { r["description"] = "Flies"; }));
    EXPECT_EQ(settled(), expected);
    EXPECT_EQ(textField(session->abilities().front(), "description"), "Flies");
    EXPECT_EQ(textField(stored(Tables::abilities, ability), "description"), "Flies");

    const QString relation = textField(session->relations().front(), "id");
    ASSERT_TRUE(session->editRelation(relation, [](Record &r) { r["description"] = "Old friends"; }));
    EXPECT_EQ(settled(), expected);
    EXPECT_EQ(textField(session->relations().front(), "description"), "Old friends");
}

// The list holds what its rows show; the rest of each record stays in the store.
TEST_F(CharactersSessionTest, TheListReadsOnlyTheFieldsItsRowsShow)
{
    const QString a =
        addCharacter("Lin", {{"backstory", "A long past"}, {"aliases", Record::array({"Fox"})}});
    auto session = open();
    ASSERT_EQ(session->characters().size(), 1u);
    const Record &row = session->characters().front();
    EXPECT_EQ(textField(row, "name"), "Lin");
    EXPECT_EQ(textListField(row, "aliases"), QStringList{"Fox"});
    // The row lacks the key altogether, so code working on the list must not expect the full
    // record.
    EXPECT_FALSE(row.contains("backstory"));
    // The selected character's draft is where the whole record is found.
    EXPECT_EQ(textField(session->selected()->draft(), "backstory"), "A long past");
}

TEST_F(CharactersSessionTest, DeletingRemovesRelationsOnEitherSideImagesAndArcThenSelectsTheNext)
{
    auto session = open();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(session->createCharacter().result);
    const QStringList ids = recordIds(session->characters());
    const QString middle = ids[1];
    // The one relation without the middle character, hence the only one to survive. The next two
    // have it once as target and once as source.
    const QString kept = addRelation(ids[0], ids[2], {"friend"});
    addRelation(ids[0], middle, {"enemy"});
    addRelation(middle, ids[2], {"lover"});
    session->select(middle);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // fromBytes() gets an encoded picture, so the 4 by 4 image is first written out as PNG.
    picture.save(&buffer, "PNG");
    ASSERT_TRUE(session->addImage(DownscaledImage::fromBytes(bytes)));
    ASSERT_EQ(session->images().size(), 1u);

    ASSERT_TRUE(session->deleteCharacter(middle).result);
    // The character after the deleted one takes its place in the selection.
    EXPECT_EQ(session->selectedId(), ids[2]);
    EXPECT_EQ(recordIds(session->bookRelations()), QStringList{kept});
    // Deleting the record alone would leave its image behind in the assets table.
    EXPECT_EQ(m_db.count(Tables::assets), 0);
    EXPECT_FALSE(m_db.firstWhere(Tables::characterArcs, "characterId", toUtf8(middle)).has_value());
    // The last one deleted selects the one before it.
    ASSERT_TRUE(session->deleteCharacter(ids[2]).result);
    EXPECT_EQ(session->selectedId(), ids[0]);
}

TEST_F(CharactersSessionTest, RelationTypesRemovedKeepTheRelationAndAddTypeMakesAnother)
{
    const QString a = addCharacter("A");
    const QString b = addCharacter("B");
    auto session = open();
    session->select(a);
    ASSERT_TRUE(session->addRelation(b, {"rival", "friend"}, "old friends", {}));
    ASSERT_EQ(session->relations().size(), 1u);
    // A copy, since the session's list changes below while its id is still needed.
    const Record relation = session->relations().front();
    EXPECT_EQ(textField(relation, "type"), "rival");

    ASSERT_TRUE(session->removeRelationType(textField(relation, "id"), "rival"));
    // type follows the first of the remaining types: with rival removed, friend moves up.
    EXPECT_EQ(textField(stored(Tables::characterRelations, textField(relation, "id")), "type"), "friend");
    ASSERT_TRUE(session->removeRelationType(textField(relation, "id"), "friend"));
    const Record bare = stored(Tables::characterRelations, textField(relation, "id"));
    // Without types the relation stays in the store, with an empty type and an empty list.
    EXPECT_EQ(textField(bare, "type"), "");
    EXPECT_TRUE(textListField(bare, "types").isEmpty());

    ASSERT_TRUE(session->addRelationType(b, "family"));
    // The new type makes a second record with the same character instead of filling the one left
    // without types.
    EXPECT_EQ(session->relations().size(), 2u);
    // Relations are grouped by the other character, so both fall into one group; filtered by
    // family, the group holds only the new one.
    const auto groups = session->relationGroups({});
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].relations.size(), 2u);
    EXPECT_TRUE(session->relationGroups("family").front().relations.size() == 1u);
    // Deleting the group as filtered leaves the relation without types.
    QStringList familyIds = recordIds(session->relationGroups("family").front().relations);
    // Deletes only the ids passed, so the relation the filter hid is still there.
    ASSERT_TRUE(session->deleteRelations(familyIds));
    EXPECT_EQ(recordIds(session->relations()), QStringList{textField(relation, "id")});
}

TEST_F(CharactersSessionTest, AppearancesAreFoundOffTheInterfaceThreadInChapterOrder)
{
    const QString lin = addCharacter("Lin", {{"aliases", Record::array({"Fox"})}});
    const QString blank = addCharacter(" ");
    // Chapters are added in the order 3, 1, 2, so the expected order can come only from sortOrder.
    const QString third = addChapter("", "<p>Fox at the gate</p>", 3);
    // Counts by its title alone, as its content is empty; the third chapter counts by the alias
    // Fox.
    const QString first = addChapter("Lin arrives", "", 1);
    // Names match by case: lin in lower case is no appearance of Lin.
    addChapter("quiet", "<p>lin, in lower case</p>", 2);
    auto session = open();
    session->select(lin);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !session->chapters().isRunning(); }));
    EXPECT_EQ(session->chapters().result().appearances, (QStringList{first, third}));
    // The result also lists the chapters in which the character does not appear.
    EXPECT_EQ(session->chapters().result().chapters.size(), 3u);
    session->select(blank);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !session->chapters().isRunning(); }));
    // A name of one space matches nothing, although the chapters' texts contain spaces.
    EXPECT_TRUE(session->chapters().result().appearances.isEmpty());
}

} // namespace
} // namespace tessaly::test
