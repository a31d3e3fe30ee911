/*
 * Checks two stores for settings: SettingsTable, which keeps rows in the settings table of the
 * test database, and Preferences, which keeps JSON text in a PreferenceStore on an ini file. The
 * tests write through one layer and look at the raw text through the layer below, m_db.get or
 * store.value, so the stored form is pinned along with the value read back. In both, what is
 * missing or can't be parsed reads as the default.
 */
#include "testsupport.h"

#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/settingstable.h"

#include <sqlite3.h>

namespace tessaly::test {
namespace {

using SettingsTest = WorkspaceTest;

// Two of the fields are null, so comparing whole records also shows that null defaults survive the
// merge.
const Record kReminderDefaults{{"enabled", true},
                               {"lastDismissedDate", nullptr},
                               {"lastNotifiedDate", nullptr},
                               {"permissionAsked", false}};

TEST_F(SettingsTest, StoredFieldsLieOverDefaultsOneLevelDeep)
{
    const QString key = QStringLiteral("ui.update-reminder");
    EXPECT_EQ(SettingsTable::readSetting(m_db, key, kReminderDefaults), kReminderDefaults);

    // With just enabled written, the other three fields of the expected record have to come from
    // the defaults.
    ASSERT_TRUE(SettingsTable::writeSetting(m_db, key, Record{{"enabled", false}}));
    Record expected = kReminderDefaults;
    expected["enabled"] = false;
    EXPECT_EQ(SettingsTable::readSetting(m_db, key, kReminderDefaults), expected);
    EXPECT_EQ(textField(*m_db.get(QStringLiteral("settings"), key), "updatedAt"),
              QStringLiteral("2026-03-05T10:00:00.000Z"));
}

TEST_F(SettingsTest, UnparsableValueReadsAsDefaultsAndStaysUntilNextWrite)
{
    const QString key = QStringLiteral("ui.onboarding");
    // Put straight into the table, past writeSetting, which would have stored text that parses.
    ASSERT_TRUE(m_db.put(QStringLiteral("settings"), Record{{"key", "ui.onboarding"}, {"value", "{oops"}}));
    const Record defaults{{"completed", false}, {"version", "v2"}};
    EXPECT_EQ(SettingsTable::readSetting(m_db, key, defaults), defaults);
    // Reading must not repair the row: the broken text is still there after the defaults were
    // returned.
    EXPECT_EQ(textField(*m_db.get(QStringLiteral("settings"), key), "value"), QStringLiteral("{oops"));
}

TEST_F(SettingsTest, PlainNumbersAreValidValues)
{
    ASSERT_TRUE(SettingsTable::writeSetting(m_db, QStringLiteral("writing.dailyGoal"), 1200));
    // The value is held as JSON text, so the number 1200 lies in the row as the string "1200" and
    // readValue parses it back to a number.
    EXPECT_EQ(textField(*m_db.get(QStringLiteral("settings"), QStringLiteral("writing.dailyGoal")), "value"),
              QStringLiteral("1200"));
    EXPECT_EQ(SettingsTable::readValue(m_db, QStringLiteral("writing.dailyGoal")), 1200);
}

TEST_F(SettingsTest, FramePreferencesFallBackWhenMissingOrUnreadable)
{
    PreferenceStore store(pathInTemp(QStringLiteral("preferences.ini")));
    Preferences preferences(store);
    EXPECT_EQ(preferences.read(PreferenceKeys::module), QStringLiteral("home"));
    EXPECT_EQ(preferences.theme(true), QStringLiteral("dark"));
    EXPECT_EQ(preferences.theme(false), QStringLiteral("light"));
    EXPECT_FALSE(preferences.read(PreferenceKeys::book));

    store.setValue(QStringLiteral("tessaly.module"), QStringLiteral("chapters")); // not JSON
    store.setValue(QStringLiteral("tessaly.sidebar"), QStringLiteral("yes"));
    // Unlike the two values above, this is valid JSON, a quoted string. That language still reads
    // as en shows that parsing alone is not enough for a value to be accepted.
    store.setValue(QStringLiteral("tessaly.language"), QStringLiteral("\"fr\""));
    EXPECT_EQ(preferences.read(PreferenceKeys::module), QStringLiteral("home"));
    EXPECT_FALSE(preferences.read(PreferenceKeys::sidebarCollapsed));
    EXPECT_EQ(preferences.read(PreferenceKeys::language), QStringLiteral("en"));

    preferences.write(PreferenceKeys::module, QStringLiteral("chapters"));
    preferences.write(PreferenceKeys::book, QStringLiteral("b1"));
    preferences.write(PreferenceKeys::sidebarCollapsed, true);
    EXPECT_EQ(store.value(QStringLiteral("tessaly.module")), QStringLiteral("\"chapters\""));
    EXPECT_EQ(preferences.read(PreferenceKeys::book), QStringLiteral("b1"));
    EXPECT_TRUE(preferences.read(PreferenceKeys::sidebarCollapsed));
    // Clearing stores the JSON text null under the key and does not remove the key.
    preferences.write(PreferenceKeys::book, std::nullopt);
    EXPECT_EQ(store.value(QStringLiteral("tessaly.book")), QStringLiteral("null"));
}

} // namespace
} // namespace tessaly::test
