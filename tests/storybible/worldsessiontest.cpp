/*
 * Tests the session that stands between the world-building screen and the database: it lists a
 * book's entries by kind and filter, holds the one shown as a working copy and stores its edits.
 * An edit waits in the working copy until it is saved, the entry is changed for another, the
 * session is left or a timer runs out, while a change is stored at once. The tests follow this by
 * comparing the session's state with the record read from the database. Writes made past the
 * session stand for another view and reach it a little later, so those tests wait. The rest covers
 * pictures and the deletion of entries and whole categories.
 */
#include "worldfixture.h"

#include "app/downscaledimage.h"
#include "app/workingcopy.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "storybible/worldsession.h"

#include <QSignalSpy>

#include <sqlite3.h>

namespace tessaly::test {
namespace {

class WorldSessionTest : public WorldTest
{
protected:
    // Storing is left to explicit calls, so no timer can write in the middle of a test and a
    // pending edit stays pending until the test acts. The book is set before the filter that picks
    // the kind.
    std::unique_ptr<WorldSession> open(const QString &kind = QStringLiteral("location"))
    {
        auto session = std::make_unique<WorldSession>(m_db);
        session->setSaveRule(SaveRule::explicitOnly());
        session->setBook(m_bookId);
        WorldFilter filter;
        filter.kind = kind;
        session->setFilter(filter);
        return session;
    }
    static QStringList listedIds(const WorldSession &session) { return recordIds(session.listed()); }
    // Finds the pictures owned by world entries, to show that none is left behind or doubled.
    std::vector<Record> assets() const
    {
        return m_db.where(Tables::assets, QStringLiteral("ownerType"), "world");
    }
};

TEST_F(WorldSessionTest, AnEmptyBookListsAndShowsNothing)
{
    auto session = open();
    EXPECT_TRUE(session->entries().empty());
    EXPECT_EQ(session->shown(), nullptr);
    EXPECT_TRUE(worldCategories(session->entries()).isEmpty());
}

TEST_F(WorldSessionTest, TheListIsTheKindViewedNewestChangeFirstAndAStoredEditMovesToTheTop)
{
    // The clock is moved between the two entries because the list sorts by the time of change;
    // with equal times the order would not be defined by this rule.
    setNow(QStringLiteral("2026-03-05T10:00:00.000Z"));
    const QString old = addEntry("location", {{"name", "Old"}});
    setNow(QStringLiteral("2026-03-05T11:00:00.000Z"));
    const QString recent = addEntry("location", {{"name", "Recent"}});
    addEntry("faction", {{"name", "Sect"}});
    auto session = open();
    EXPECT_EQ(listedIds(*session), (QStringList{recent, old}));
    ASSERT_NE(session->shown(), nullptr);
    EXPECT_EQ(session->shownId(), recent); // nothing selected: the first listed

    ASSERT_TRUE(session->select(old));
    setNow(QStringLiteral("2026-03-05T12:00:00.000Z"));
    // Touches the working copy alone. The list sorts by what is stored, so the entry keeps its
    // place until save() gives it the time 12:00 and with it the top row.
    session->edit([](Record &entry) { entry["name"] = "Old, renamed"; });
    EXPECT_EQ(listedIds(*session), (QStringList{recent, old})); // not re-sorted while pending
    ASSERT_TRUE(session->save().ok());
    EXPECT_EQ(listedIds(*session), (QStringList{old, recent}));
    EXPECT_EQ(textField(stored(Tables::worldEntries, old), "updatedAt"),
              QStringLiteral("2026-03-05T12:00:00.000Z"));
}

TEST_F(WorldSessionTest, TheSearchFindsTheStoredHtmlAsItIsNow)
{
    const QString described = addEntry("location", {{"name", "Keep"}, {"description", "<p>Stone walls</p>"}});
    const QString bare = addEntry("location", {{"name", "Moor"}});
    auto session = open();
    WorldFilter filter = session->filter();
    filter.search = QStringLiteral("p");
    session->setFilter(filter);
    EXPECT_EQ(listedIds(*session), QStringList{described});

    // Its own edit, and another view's, are searched from then on.
    ASSERT_TRUE(session->select(bare));
    // Unlike edit(), this stores straight away, so the search below must already find the new
    // text.
    ASSERT_TRUE(session->change([](Record &entry) { entry["description"] = "<p>Heather</p>"; }).ok());
    filter.search = QStringLiteral("heather");
    session->setFilter(filter);
    EXPECT_EQ(listedIds(*session), QStringList{bare});
    // Written directly to the database, past the session. The session hears of it later, which is
    // why the filter result is waited for and not read at once.
    Record elsewhere = stored(Tables::worldEntries, described);
    elsewhere["description"] = "<p>Heather too</p>";
    ASSERT_TRUE(m_db.put(Tables::worldEntries, elsewhere).ok());
    ASSERT_TRUE(waitFor([&] { return session->listed().size() == 2; }));
}

TEST_F(WorldSessionTest, EditingTheEntryShownWithoutASelectionSelectsIt)
{
    const QString a = addEntry("location", {{"name", "A"}});
    auto session = open();
    ASSERT_EQ(session->shownId(), a);
    // An entry can be shown without being selected, as the first one listed. The first edit has to
    // select it, so that the edit and the editor stay with this entry when the list changes.
    EXPECT_TRUE(session->selectedId().isEmpty());
    session->edit([](Record &entry) { entry["name"] = "A2"; });
    ASSERT_TRUE(session->save().ok());
    EXPECT_EQ(session->selectedId(), a);
}

TEST_F(WorldSessionTest, APendingEditIsStoredOnLeaveAndWhenTheKindOrEntryChanges)
{
    const QString a = addEntry("location", {{"name", "A"}});
    const QString b = addEntry("location", {{"name", "B"}});
    auto session = open();
    ASSERT_TRUE(session->select(a));
    session->edit([](Record &entry) { entry["name"] = "A on leave"; });
    // Leaving stores the edit but keeps the selection: after enter() the next edit goes to the
    // same entry.
    ASSERT_TRUE(session->leave().ok());
    EXPECT_EQ(textField(stored(Tables::worldEntries, a), "name"), QStringLiteral("A on leave"));
    session->enter();

    session->edit([](Record &entry) { entry["name"] = "A before B"; });
    // Selecting another entry stores the edit of the one being left; without that the typed name
    // would be lost when the working copy is changed for that of b.
    ASSERT_TRUE(session->select(b));
    EXPECT_EQ(textField(stored(Tables::worldEntries, a), "name"), QStringLiteral("A before B"));

    // Another kind keeps the selected entry in the editor with its edit; a new entry stores it.
    session->edit([](Record &entry) { entry["name"] = "B before the kind"; });
    WorldFilter factions = session->filter();
    factions.kind = QStringLiteral("faction");
    // Changing the kind viewed does not store anything by itself. The entry stays in the editor,
    // so its edit can go on waiting there.
    session->setFilter(factions);
    EXPECT_EQ(session->shownId(), b);
    ASSERT_TRUE(session->shown()->isPending());
    // A new entry takes over the editor, so the edit of b has to be stored before that.
    ASSERT_TRUE(session->createEntry().result.ok());
    EXPECT_EQ(textField(stored(Tables::worldEntries, b), "name"), QStringLiteral("B before the kind"));
}

TEST_F(WorldSessionTest, TheTimedStoreWritesOnceAfterTheEditsPause)
{
    const QString a = addEntry("location", {{"name", "A"}});
    auto session = open();
    // Replaces the rule set by open(), as this test needs the timer.
    session->setSaveRule(SaveRule::afterQuiet(std::chrono::milliseconds(20)));
    ASSERT_NE(session->shown(), nullptr);
    QSignalSpy saved(session->shown(), &WorkingCopy::saved);
    // The three edits follow one another without a pause, so the quiet time of 20 ms can run out
    // only after the last. One store with "Lin" is expected, and none for "L" or "Li".
    for (const char *name : {"L", "Li", "Lin"})
        session->edit([name](Record &entry) { entry["name"] = name; });
    EXPECT_EQ(textField(stored(Tables::worldEntries, a), "name"), QStringLiteral("A"));
    ASSERT_TRUE(saved.wait());
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(textField(stored(Tables::worldEntries, a), "name"), QStringLiteral("Lin"));
}

TEST_F(WorldSessionTest, AnotherViewsWriteDoesNotLoseThePendingEdit)
{
    const QString a = addEntry("location", {{"name", "A"}, {"factionType", ""}});
    auto session = open();
    session->edit([](Record &entry) { entry["name"] = "Typed here"; });
    // The record is read while the name is pending and so still holds "A". Putting it back whole
    // writes that old name again, together with the new era.
    Record elsewhere = stored(Tables::worldEntries, a);
    elsewhere["timelineEra"] = "Written elsewhere";
    ASSERT_TRUE(m_db.put(Tables::worldEntries, elsewhere).ok());
    // Saving earlier would not test the case: the session must first have taken the other write
    // into its stored record. The save then has to join the two, the typed name and the era
    // written elsewhere.
    ASSERT_TRUE(
        waitFor([&] { return textField(session->shown()->stored(), "timelineEra") == "Written elsewhere"; }));
    ASSERT_TRUE(session->save().ok());
    const Record both = stored(Tables::worldEntries, a);
    EXPECT_EQ(textField(both, "name"), QStringLiteral("Typed here"));
    EXPECT_EQ(textField(both, "timelineEra"), QStringLiteral("Written elsewhere"));
}

TEST_F(WorldSessionTest, ANewEntryIsOfTheKindViewedAndSelected)
{
    // The kind of a new entry is not passed to createEntry(); it comes from the filter set in
    // open().
    auto session = open(QStringLiteral("timeline"));
    const RecordSession::Created created = session->createEntry();
    ASSERT_TRUE(created.result.ok());
    EXPECT_EQ(session->selectedId(), created.id);
    EXPECT_EQ(session->shownId(), created.id);
    EXPECT_EQ(textField(stored(Tables::worldEntries, created.id), "kind"), QStringLiteral("timeline"));
}

TEST_F(WorldSessionTest, ChangingTheKindKeepsTheOtherKindsFieldsAndTheEntryShown)
{
    const QString a = addEntry("location", {{"locationType", "sect"},
                                            {"appearsInChapterIds", Record::array({"ch1"})},
                                            {"notableCharacterIds", Record::array({"c1"})}});
    auto session = open();
    ASSERT_TRUE(session->select(a));
    // Only the kind is changed. The fields of a location remain in the record while it is a
    // faction, so the way back restores them without any copy being kept elsewhere.
    ASSERT_TRUE(session->change([](Record &entry) { entry["kind"] = "faction"; }).ok());
    EXPECT_EQ(session->shownId(), a); // no longer listed, still shown
    EXPECT_TRUE(session->listed().empty());
    ASSERT_TRUE(session->change([](Record &entry) { entry["kind"] = "location"; }).ok());
    const Record back = stored(Tables::worldEntries, a);
    EXPECT_EQ(textField(back, "locationType"), QStringLiteral("sect"));
    EXPECT_EQ(textListField(back, "appearsInChapterIds"), QStringList{"ch1"});
    EXPECT_EQ(textListField(back, "notableCharacterIds"), QStringList{"c1"});
    EXPECT_EQ(listedIds(*session), QStringList{a});
}

TEST_F(WorldSessionTest, MembersJoinTheLinkedCharactersAndStayThereWhenUnchosen)
{
    const QString a = addEntry("faction", {{"linkedCharacterIds", Record::array({"c0"})}});
    auto session = open(QStringLiteral("faction"));
    // Members are appended to the linked characters in the order chosen, after those already
    // there: c0, then c2 and c1.
    ASSERT_TRUE(session->choose("memberCharacterIds", {"c2", "c1"}).ok());
    EXPECT_EQ(textListField(stored(Tables::worldEntries, a), "linkedCharacterIds"),
              (QStringList{"c0", "c2", "c1"}));
    // Dropping c2 as a member leaves the link in place. The session cannot tell from the lists
    // whether c2 was linked for another reason too, so a link is removed only through its own
    // picker.
    ASSERT_TRUE(session->choose("memberCharacterIds", {"c1"}).ok());
    const Record after = stored(Tables::worldEntries, a);
    EXPECT_EQ(textListField(after, "memberCharacterIds"), QStringList{"c1"});
    EXPECT_EQ(textListField(after, "linkedCharacterIds"), (QStringList{"c0", "c2", "c1"}));
    // Other pickers store exactly what is chosen.
    ASSERT_TRUE(session->choose("linkedCharacterIds", {"c1"}).ok());
    EXPECT_EQ(textListField(stored(Tables::worldEntries, a), "linkedCharacterIds"), QStringList{"c1"});
}

TEST_F(WorldSessionTest, ASecondImageReplacesTheFirstUnderTheSameAssetId)
{
    const QString a = addEntry("location");
    auto session = open();
    // The file is 1000 wide and is brought down to 800 before it is stored. The second one, at
    // 300, is below that and keeps its width.
    const DownscaledImage first = DownscaledImage::read(pictureFile("first.png", 1000, Qt::red));
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(session->setImage(first).ok());
    const QString assetId = textField(stored(Tables::worldEntries, a), "imageAssetId");
    ASSERT_FALSE(assetId.isEmpty());
    EXPECT_EQ(DownscaledImage::decodeDataUrl(textField(stored(Tables::assets, assetId), "data")).width(),
              800);

    // A later day shows that replacing the picture also counts as a change of the entry, although
    // its asset id stays the same.
    setNow(QStringLiteral("2026-03-06T10:00:00.000Z"));
    const DownscaledImage second = DownscaledImage::read(pictureFile("second.png", 300, Qt::blue));
    ASSERT_TRUE(session->setImage(second).ok());
    const Record entry = stored(Tables::worldEntries, a);
    EXPECT_EQ(textField(entry, "imageAssetId"), assetId);
    EXPECT_EQ(textField(entry, "updatedAt"), QStringLiteral("2026-03-06T10:00:00.000Z"));
    // The second picture must overwrite the asset of the first. A new asset would leave the old
    // one in the database without an entry that points to it.
    ASSERT_EQ(assets().size(), 1u);
    const Record asset = stored(Tables::assets, assetId);
    EXPECT_EQ(textField(asset, "name"), QStringLiteral("second.png"));
    EXPECT_EQ(textField(asset, "ownerId"), a);
    EXPECT_EQ(DownscaledImage::decodeDataUrl(textField(asset, "data")).width(), 300);
}

TEST_F(WorldSessionTest, DeletingAnEntryTakesItsImageAndClearsTheSelection)
{
    const QString a = addEntry("location", {{"name", "A"}});
    const QString b = addEntry("location", {{"name", "B"}});
    auto session = open();
    ASSERT_TRUE(session->select(b));
    ASSERT_TRUE(session->setImage(DownscaledImage::read(pictureFile("p.png", 100, Qt::green))).ok());
    // Leaves an edit waiting on the entry about to go. It must be dropped with the entry, since
    // storing it afterwards would bring the entry back.
    session->edit([](Record &entry) { entry["name"] = "pending"; });
    ASSERT_TRUE(session->deleteEntry(b).ok());
    EXPECT_FALSE(m_db.get(Tables::worldEntries, b));
    EXPECT_TRUE(assets().empty());
    EXPECT_TRUE(session->selectedId().isEmpty());
    // With the selection cleared, the editor falls back to the first entry listed, which is a.
    EXPECT_EQ(session->shownId(), a);
}

TEST_F(WorldSessionTest, DeletingACategoryRemovesEveryEntryOfItAndTheLastOneTakesTheCategory)
{
    const QString magic1 = addEntry("custom", {{"id", "e1"}, {"customCategory", "Magic"}});
    const QString relic = addEntry("custom", {{"id", "e2"}, {"customCategory", "Relics"}});
    const QString magic2 = addEntry("custom", {{"id", "e3"}, {"customCategory", "Magic"}});
    // Carries the same category name but is a location, so it shows that the deletion goes by kind
    // as well as by name.
    const QString place = addEntry("location", {{"id", "e0"}, {"customCategory", "Magic"}});
    auto session = open(QStringLiteral("custom"));
    // The entry selected belongs to the category and owns a picture. Deleting therefore has to
    // clear the selection and remove the asset too, and the remaining relic is shown next.
    ASSERT_TRUE(session->select(magic2));
    ASSERT_TRUE(session->setImage(DownscaledImage::read(pictureFile("p.png", 100, Qt::green))).ok());
    ASSERT_EQ(worldCategories(session->entries()), (QStringList{"Magic", "Relics"}));

    ASSERT_TRUE(session->deleteCategory(QStringLiteral("Magic")).ok());
    EXPECT_FALSE(m_db.get(Tables::worldEntries, magic1));
    EXPECT_FALSE(m_db.get(Tables::worldEntries, magic2));
    EXPECT_TRUE(m_db.get(Tables::worldEntries, place)); // not a custom entry
    EXPECT_TRUE(assets().empty());
    EXPECT_EQ(worldCategories(session->entries()), QStringList{"Relics"});
    EXPECT_EQ(session->shownId(), relic);

    ASSERT_TRUE(session->deleteEntry(relic).ok());
    EXPECT_TRUE(worldCategories(session->entries()).isEmpty());
}

TEST_F(WorldSessionTest, ACategoryWhoseDeleteFailsKeepsEveryEntryAndImage)
{
    QStringList ids = {addEntry("custom", {{"customCategory", "Magic"}}),
                       addEntry("custom", {{"customCategory", "Magic"}})};
    // Sorted because entries are deleted in the order of their ids, and the generated ids need not
    // follow the order of creation. The picture goes to the first, the one deleted before the
    // failure.
    ids.sort();
    auto session = open(QStringLiteral("custom"));
    ASSERT_TRUE(session->select(ids.front()));
    ASSERT_TRUE(session->setImage(DownscaledImage::read(pictureFile("p.png", 100, Qt::green))).ok());
    // The last of them cannot be deleted: the ones before it were, inside the transaction.
    const std::string trigger = "CREATE TRIGGER keep BEFORE DELETE ON worldEntries WHEN old.key = '" +
                                ids.back().toStdString() + "' BEGIN SELECT RAISE(ABORT, 'kept'); END";
    // The trigger makes SQLite refuse the deletion of that one row, which gives a real failure
    // halfway through.
    ASSERT_EQ(sqlite3_exec(m_db.handle(), trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);

    // The failure has to undo the whole transaction: the first entry and its picture were already
    // deleted and must be back. The categories of the session may not have changed either.
    EXPECT_FALSE(session->deleteCategory(QStringLiteral("Magic")).ok());
    for (const QString &id : ids)
        EXPECT_TRUE(m_db.get(Tables::worldEntries, id)) << id.toStdString();
    EXPECT_EQ(assets().size(), 1u);
    EXPECT_EQ(worldCategories(session->entries()), QStringList{"Magic"});
}

} // namespace
} // namespace tessaly::test
