/*
 * Checks the frame's logic without a window: which view a stored key opens, how stored preferences
 * are read and repaired, and how the current book follows the database. The preference tests write
 * raw text into the store, build the state object on top and read the raw text back. The book
 * tests add a keeper between the database, the preferences and the current book, and let the event
 * loop run after a write so that it can catch up.
 */
#include "testsupport.h"

#include "app/currentbook.h"
#include "app/currentbookkeeper.h"
#include "app/framestate.h"
#include "app/i18n.h"
#include "app/viewtable.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/recorddefaults.h"

#include <QCoreApplication>
#include <QSignalSpy>

namespace tessaly::test {
namespace {

// A key as found in the preferences and the view it should open.
struct StoredKeyCase
{
    const char *stored;
    const char *opened;
};

class StoredViewKeyTest : public ::testing::TestWithParam<StoredKeyCase>
{
};

TEST_P(StoredViewKeyTest, OpensAnEnabledViewOrHome)
{
    EXPECT_EQ(ViewTable::resolveStoredKey(QString::fromLatin1(GetParam().stored)),
              QString::fromLatin1(GetParam().opened));
}

// Only the first two keys open their own view. The others fall back to home, among them
// "Chapters", because keys are compared with their case, and the empty key.
INSTANTIATE_TEST_SUITE_P(
    ViewKeys, StoredViewKeyTest,
    ::testing::Values(StoredKeyCase{"chapters", "chapters"}, StoredKeyCase{"aiReference", "aiReference"},
                      StoredKeyCase{"scratchpad", "home"}, StoredKeyCase{"search", "home"},
                      StoredKeyCase{"inspiration", "home"}, StoredKeyCase{"notes", "home"},
                      StoredKeyCase{"Chapters", "home"}, StoredKeyCase{"", "home"}));

TEST(ViewTableTest, NavigationListsEnabledViewsByGroupInTableOrder)
{
    auto keysOf = [](ViewGroup group) {
        QStringList keys;
        for (const ViewEntry &view : ViewTable::group(group))
            keys.append(view.key);
        return keys;
    };
    EXPECT_EQ(keysOf(ViewGroup::Core), (QStringList{"home", "library", "project", "chapters", "progress"}));
    EXPECT_EQ(keysOf(ViewGroup::World), (QStringList{"story", "characters", "abilities", "world"}));
    EXPECT_EQ(keysOf(ViewGroup::Tools), (QStringList{"ideas", "aiReference", "import", "stats", "settings"}));
    // This section cuts across the groups: two World views come first, then progress from Core,
    // then all of Tools.
    EXPECT_EQ(ViewTable::manageSection(), (QStringList{"abilities", "world", "progress", "ideas",
                                                       "aiReference", "import", "stats", "settings"}));
}

class FramePreferencesTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        // The preferences refer to the store, so the store is created first and, being declared
        // first, is destroyed last.
        m_store = std::make_unique<PreferenceStore>(pathInTemp(QStringLiteral("preferences.ini")));
        m_preferences = std::make_unique<Preferences>(*m_store);
    }
    void TearDown() override
    {
        // The translator is shared by the whole process, so a language set by one test would
        // otherwise reach the next.
        I18n::instance().setLanguage(QStringLiteral("en"));
        WorkspaceTest::TearDown();
    }

    // The raw text as stored, so a string still has its JSON quotes; empty if the key was never
    // written.
    std::optional<QString> stored(const char *key) const { return m_store->value(QString::fromLatin1(key)); }

    std::unique_ptr<PreferenceStore> m_store;
    std::unique_ptr<Preferences> m_preferences;
};

TEST_F(FramePreferencesTest, UnreadableValuesGiveDefaultsAndAreWrittenBackAsJson)
{
    // Set directly in the store, because values written through the preferences would be proper
    // JSON. The language is the odd one out: it is valid JSON but names a language that does not
    // exist.
    m_store->setValue(QStringLiteral("tessaly.module"), QStringLiteral("chapters")); // not JSON
    m_store->setValue(QStringLiteral("tessaly.sidebar"), QStringLiteral("{"));
    m_store->setValue(QStringLiteral("tessaly.language"), QStringLiteral("\"klingon\""));
    m_store->setValue(QStringLiteral("tessaly.theme"), QStringLiteral("dark")); // not JSON

    // The second argument is the system's preference for a dark theme. It is false here, so the
    // unreadable theme becomes light.
    FrameState state(*m_preferences, false);
    EXPECT_EQ(state.viewKey(), QStringLiteral("home"));
    EXPECT_FALSE(state.sidebarCollapsed());
    EXPECT_EQ(state.language(), QStringLiteral("en"));
    EXPECT_EQ(state.theme(), QStringLiteral("light"));

    // Building the state was enough to repair the store. The book had no value at all before and
    // is now stored as null.
    EXPECT_EQ(stored("tessaly.module"), QStringLiteral("\"home\""));
    EXPECT_EQ(stored("tessaly.book"), QStringLiteral("null"));
    EXPECT_EQ(stored("tessaly.sidebar"), QStringLiteral("false"));
    EXPECT_EQ(stored("tessaly.language"), QStringLiteral("\"en\""));
    EXPECT_EQ(stored("tessaly.theme"), QStringLiteral("\"light\""));
}

TEST_F(FramePreferencesTest, ReadableValuesSurviveAndEveryChangeIsStored)
{
    m_store->setValue(QStringLiteral("tessaly.module"), QStringLiteral("\"stats\""));
    m_store->setValue(QStringLiteral("tessaly.sidebar"), QStringLiteral("true"));
    m_store->setValue(QStringLiteral("tessaly.language"), QStringLiteral("\"zh-CN\""));

    FrameState state(*m_preferences, true);
    EXPECT_EQ(state.viewKey(), QStringLiteral("stats"));
    EXPECT_TRUE(state.sidebarCollapsed());
    // The stored language reaches the translator as well as the state, without a call to
    // setLanguage().
    EXPECT_EQ(I18n::instance().language(), QStringLiteral("zh-CN"));
    EXPECT_EQ(state.theme(), QStringLiteral("dark")); // nothing stored: the system's preference

    QSignalSpy viewSpy(&state, &FrameState::viewKeyChanged);
    // The change from stats to home is the first of the two signals counted below; the change to
    // characters is the second.
    state.setViewKey(QStringLiteral("notes")); // disabled
    EXPECT_EQ(state.viewKey(), QStringLiteral("home"));
    state.setViewKey(QStringLiteral("characters"));
    EXPECT_EQ(viewSpy.count(), 2);
    // The dark theme came from the system and was not stored; toggling it gives light, which is
    // stored.
    state.toggleTheme();
    state.setSidebarCollapsed(false);
    state.setLanguage(QStringLiteral("zh-TW"));

    EXPECT_EQ(stored("tessaly.module"), QStringLiteral("\"characters\""));
    EXPECT_EQ(stored("tessaly.theme"), QStringLiteral("\"light\""));
    EXPECT_EQ(stored("tessaly.sidebar"), QStringLiteral("false"));
    EXPECT_EQ(stored("tessaly.language"), QStringLiteral("\"zh-TW\""));
    EXPECT_EQ(I18n::instance().language(), QStringLiteral("zh-TW"));
}

class CurrentBookTest : public FramePreferencesTest
{
protected:
    QString addBook(const char *id, const char *title)
    {
        Record book = RecordDefaults::book(QStringLiteral("s1"));
        book["id"] = id;
        book["title"] = title;
        // EXPECT and not ASSERT, since ASSERT returns without a value and this method has one to
        // return.
        EXPECT_TRUE(m_db.put(QStringLiteral("books"), book));
        settle();
        return QString::fromLatin1(id);
    }
    // The keeper re-reads the books one turn of the event loop after a write.
    static void settle() { QCoreApplication::processEvents(); }

    CurrentBook m_current;
};

TEST_F(CurrentBookTest, FollowsTheBooksAsTheyComeAndGo)
{
    // With no books there is no current book, and the keeper must cope with that from the start.
    CurrentBookKeeper keeper(m_db, *m_preferences, m_current);
    EXPECT_FALSE(m_current.id());
    EXPECT_FALSE(keeper.book());

    // The first book to appear becomes the current one without anyone choosing it.
    addBook("b2", "Second in key order");
    settle();
    EXPECT_EQ(m_current.id(), QStringLiteral("b2"));
    EXPECT_EQ(textField(*keeper.book(), "title"), QStringLiteral("Second in key order"));

    addBook("a1", "Sorts first"); // a second book never takes over
    settle();
    EXPECT_EQ(m_current.id(), QStringLiteral("b2"));

    addBook("c3", "Third");
    // When the current book is removed the keeper takes the first one left in key order: a1 and
    // not c3, although c3 was added last. The new choice is also written to the preferences.
    ASSERT_TRUE(m_db.remove(QStringLiteral("books"), QStringLiteral("b2")));
    settle();
    EXPECT_EQ(m_current.id(), QStringLiteral("a1"));
    EXPECT_EQ(m_store->value(QStringLiteral("tessaly.book")), QStringLiteral("\"a1\""));

    // With the last books gone, the id, the record and the stored preference all return to empty.
    ASSERT_TRUE(m_db.clear(QStringLiteral("books")));
    settle();
    EXPECT_FALSE(m_current.id());
    EXPECT_FALSE(keeper.book());
    EXPECT_EQ(m_store->value(QStringLiteral("tessaly.book")), QStringLiteral("null"));
}

TEST_F(CurrentBookTest, StoredIdIsKeptOnlyWhileItNamesABook)
{
    addBook("a1", "First");
    addBook("b2", "Kept");
    // Stored before the keeper is built, which reads it on construction; b2 is kept although a1
    // sorts first.
    m_preferences->write(PreferenceKeys::book, QStringLiteral("b2"));
    {
        CurrentBookKeeper keeper(m_db, *m_preferences, m_current);
        EXPECT_EQ(m_current.id(), QStringLiteral("b2"));
        // Corrected within the call itself: the next line sees a1 without the event loop having
        // run.
        m_current.setId(QStringLiteral("gone")); // a view naming a book that does not exist
        EXPECT_EQ(m_current.id(), QStringLiteral("a1"));
    }
    // The first keeper has gone with its block, so only the new one answers for this stored id.
    m_preferences->write(PreferenceKeys::book, QStringLiteral("vanished"));
    CurrentBookKeeper keeper(m_db, *m_preferences, m_current);
    EXPECT_EQ(m_current.id(), QStringLiteral("a1"));
}

TEST_F(CurrentBookTest, RewritingTheCurrentBookAnnouncesIt)
{
    addBook("a1", "Old title");
    CurrentBookKeeper keeper(m_db, *m_preferences, m_current);
    // The book was added and settled before the spy was attached, so the one signal counted below
    // comes from the rewrite.
    QSignalSpy spy(&keeper, &CurrentBookKeeper::bookChanged);
    // A copy of the whole record is changed and put back under the same id, so the current id
    // stays the same and only the content is new.
    Record book = *m_db.get(QStringLiteral("books"), QStringLiteral("a1"));
    book["themeColor"] = "#336699";
    ASSERT_TRUE(m_db.put(QStringLiteral("books"), book));
    settle();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(textField(*keeper.book(), "themeColor"), QStringLiteral("#336699"));
}

} // namespace
} // namespace tessaly::test
