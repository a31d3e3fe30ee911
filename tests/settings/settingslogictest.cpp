/*
 * Exercises how settings are read from and written to the settings table of a workspace. Tests
 * plant raw JSON text under a setting's key, let the settings class read it, and compare the
 * result with the defaults or with expected values. The write tests go the other way and compare
 * the complete stored record. The last test needs no database and works on a dictionary in memory.
 */
#include "testsupport.h"

#include "app/onboardinghandover.h"
#include "settings/spellchecksettings.h"
#include "settings/updatereminder.h"
#include "store/settingstable.h"

namespace tessaly::test {
namespace {

using SettingsLogicTest = WorkspaceTest;

const QString kSettings = QStringLiteral("settings");

void storeRaw(Database &db, const QString &key, const char *value)
{
    // The JSON goes in as plain text inside a valid record, so a test can plant malformed text
    // that the database still accepts.
    ASSERT_TRUE(db.put(kSettings, Record{{"key", toUtf8(key)}, {"value", value}}));
}

Record storedValue(const Database &db, const QString &key)
{
    return SettingsTable::readValue(db, key);
}

TEST_F(SettingsLogicTest, EmptyWorkspaceOpensTheTourWithRemindersOnAndNothingRecorded)
{
    EXPECT_TRUE(OnboardingHandOver::isDue(m_db));
    EXPECT_EQ(UpdateReminderSettings::read(m_db), UpdateReminderSettings{});
    // Reading must not write the defaults back: the table is still empty after both reads.
    EXPECT_EQ(m_db.count(kSettings), 0);
}

TEST_F(SettingsLogicTest, TourOfAnOlderVersionOpensAgainAndCompletingStoresTheCurrentOne)
{
    storeRaw(m_db, OnboardingHandOver::settingKey, R"({"completed":true,"version":"v1"})");
    // The completed flag alone is not enough; the tour stays due because the stored version is v1
    // and not v2.
    EXPECT_TRUE(OnboardingHandOver::isDue(m_db));

    ASSERT_TRUE(OnboardingHandOver::markCompleted(m_db));
    EXPECT_EQ(storedValue(m_db, OnboardingHandOver::settingKey),
              (Record{{"completed", true}, {"version", "v2"}}));
    EXPECT_FALSE(OnboardingHandOver::isDue(m_db));
}

TEST_F(SettingsLogicTest, ReminderHoldingOnlyEnabledKeepsTheOtherDefaults)
{
    storeRaw(m_db, UpdateReminderSettings::settingKey, R"({"enabled":false})");
    UpdateReminderSettings expected;
    expected.enabled = false;
    EXPECT_EQ(UpdateReminderSettings::read(m_db), expected);
}

TEST_F(SettingsLogicTest, UnparsableValuesReadAsDefaultsUntilTheNextWrite)
{
    storeRaw(m_db, UpdateReminderSettings::settingKey, "{enabled: false");
    // This text is valid JSON but an array, so it must be treated like unparsable text.
    storeRaw(m_db, OnboardingHandOver::settingKey, "[true]");
    storeRaw(m_db, SpellcheckSettings::settingKey, "not json");
    EXPECT_EQ(UpdateReminderSettings::read(m_db), UpdateReminderSettings{});
    EXPECT_TRUE(OnboardingHandOver::isDue(m_db));
    EXPECT_EQ(SpellcheckSettings::load(m_db), SpellcheckSettings{});

    UpdateReminderSettings settings;
    settings.lastDismissedDate = QStringLiteral("2026-03-04");
    ASSERT_TRUE(UpdateReminderSettings::write(m_db, settings));
    // A write stores all four fields, including the untouched defaults, and a date that was never
    // set becomes null.
    EXPECT_EQ(storedValue(m_db, UpdateReminderSettings::settingKey),
              (Record{{"enabled", true},
                      {"lastDismissedDate", "2026-03-04"},
                      {"lastNotifiedDate", nullptr},
                      {"permissionAsked", false}}));
}

TEST_F(SettingsLogicTest, DictionaryLoadPutsBuiltInWordsFirstAndDropsRepeats)
{
    ASSERT_EQ(SpellcheckSettings::builtInWords().size(), 34);
    storeRaw(
        m_db, SpellcheckSettings::settingKey,
        R"({"chaptersEnabled":false,"customWords":["江湖","掌燈人","掌燈人"],"ignoredWords":["teh","teh"]})");
    const SpellcheckSettings loaded = SpellcheckSettings::load(m_db);
    // 江湖 is already a built-in word and 掌燈人 is stored twice, so three stored words add one to the
    // 34 built-in ones.
    EXPECT_EQ(loaded.customWords, SpellcheckSettings::builtInWords() + QStringList{QStringLiteral("掌燈人")});
    EXPECT_EQ(loaded.ignoredWords, QStringList{QStringLiteral("teh")});
    EXPECT_FALSE(loaded.chaptersEnabled);
    EXPECT_TRUE(loaded.englishSpellingEnabled);
}

TEST_F(SettingsLogicTest, DictionarySaveTrimsAndDropsEmptyAndRepeatedWords)
{
    SpellcheckSettings settings;
    settings.scratchpadEnabled = false;
    // Assigning the list replaces the built-in words. After trimming, the first and third entries
    // are equal and the second is empty, so one word is stored.
    settings.customWords = {QStringLiteral("  掌燈人 "), QString(), QStringLiteral("掌燈人")};
    settings.ignoredWords = {QStringLiteral(" "), QStringLiteral("teh ")};
    ASSERT_TRUE(SpellcheckSettings::save(m_db, settings));
    EXPECT_EQ(storedValue(m_db, SpellcheckSettings::settingKey), (Record{{"chaptersEnabled", true},
                                                                         {"scratchpadEnabled", false},
                                                                         {"chineseGrammarEnabled", true},
                                                                         {"englishSpellingEnabled", true},
                                                                         {"customWords", {"掌燈人"}},
                                                                         {"ignoredWords", {"teh"}}}));
}

TEST(SpellcheckSettingsTest, AddingTrimsAndNeverRepeatsAWord)
{
    SpellcheckSettings settings;
    EXPECT_EQ(settings.addCustomWord(QStringLiteral("   ")), QString());
    EXPECT_EQ(settings.addCustomWord(QStringLiteral(" 掌燈人 ")), QStringLiteral("掌燈人"));
    // A repeated word is still returned, so an empty result means that the input was blank, not
    // that the word was known.
    EXPECT_EQ(settings.addCustomWord(QStringLiteral("掌燈人")), QStringLiteral("掌燈人"));
    EXPECT_EQ(settings.addCustomWord(QStringLiteral("江湖")), QStringLiteral("江湖"));
    // 34 built-in words plus 掌燈人 make 35; the repeat and the built-in 江湖 add nothing.
    EXPECT_EQ(settings.customWords.size(), 35);
    EXPECT_EQ(settings.customWords.last(), QStringLiteral("掌燈人"));
    EXPECT_TRUE(settings.removeCustomWord(QStringLiteral("江湖")));
    EXPECT_FALSE(settings.customWords.contains(QStringLiteral("江湖")));
}

} // namespace
} // namespace tessaly::test
