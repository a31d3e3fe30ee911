/*
 * Checks preferences at two levels: a store that keeps text under string keys and writes it to an
 * INI file, and a typed layer that turns that text into flags, numbers, marks and records. The
 * batching test gives a store its own path and reads the file separately to see what has arrived.
 * The other tests put raw text into the store and read it through the typed layer, or write
 * through that layer and compare the exact text stored. They need no flush, because the typed
 * layer works on the same store object and sees its changes at once.
 */
#include "testsupport.h"

#include "store/preferences.h"
#include "store/preferencestore.h"

#include <QSettings>
#include <QTest>

namespace tessaly::test {
namespace {

class PreferencesTest : public WorkspaceTest
{
protected:
    PreferenceStore m_store{pathInTemp(QStringLiteral("preferences.ini"))};
    // Built from m_store, so it must stay declared after it: members are initialised in
    // declaration order and destroyed in reverse.
    Preferences m_preferences{m_store};
};

// What the file holds now, read as another process would.
std::optional<QString> inFile(const QString &path, const QString &key)
{
    // A missing key gives an invalid QVariant, which becomes nullopt, so it stays distinct from a
    // key holding empty text.
    const QVariant value = QSettings(path, QSettings::IniFormat).value(key);
    return value.isValid() ? std::optional(value.toString()) : std::nullopt;
}

// Changes are seen at once, reach the file together shortly after without anyone flushing, and
// whatever is left is written by flush() and on destruction.
TEST_F(PreferencesTest, ChangesReachTheFileInBatchesAndNothingIsLeftBehind)
{
    const QString path = pathInTemp(QStringLiteral("batched.ini"));
    {
        PreferenceStore store(path);
        // 1 << 20 is 1,048,576 characters. It is set ahead of module with no flush between, so
        // both have to arrive through the delayed write.
        store.setValue(QStringLiteral("banner"), QStringLiteral("x").repeated(1 << 20));
        store.setValue(QStringLiteral("module"), QStringLiteral("library"));
        store.setValue(QStringLiteral("module"), QStringLiteral("writing"));
        EXPECT_EQ(store.value(QStringLiteral("module")), QStringLiteral("writing"));
        // Polls for the second of the two module values, so a file still holding "library" keeps
        // it waiting. The limit is ten times the write delay.
        ASSERT_TRUE(waitForValue([&] { return inFile(path, QStringLiteral("module")); },
                                 QStringLiteral("writing"), PreferenceStore::writeDelayMs * 10));
        // Finding the value in the file does not prove that the store regards the write as
        // finished, so that is awaited separately before the banner is measured.
        ASSERT_TRUE(waitFor([&] { return !store.isWriting(); }, PreferenceStore::writeDelayMs * 10));
        EXPECT_EQ(inFile(path, QStringLiteral("banner"))->size(), 1 << 20);

        // A removal and a change are now both pending. The removal must show in value() before the
        // flush, and in the file after it.
        store.remove(QStringLiteral("banner"));
        store.setValue(QStringLiteral("module"), QStringLiteral("notes"));
        EXPECT_FALSE(store.value(QStringLiteral("banner")));
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.isWriting());
        EXPECT_EQ(inFile(path, QStringLiteral("module")), QStringLiteral("notes"));
        EXPECT_FALSE(inFile(path, QStringLiteral("banner")));
        // Deliberately left unflushed: the closing brace destroys the store, and the destructor
        // has to write this value.
        store.setValue(QStringLiteral("theme"), QStringLiteral("dark"));
    }
    EXPECT_EQ(inFile(path, QStringLiteral("theme")), QStringLiteral("dark"));
    const PreferenceStore reopened(path);
    EXPECT_EQ(reopened.value(QStringLiteral("module")), QStringLiteral("notes"));
    EXPECT_EQ(reopened.value(QStringLiteral("theme")), QStringLiteral("dark"));
}

TEST_F(PreferencesTest, FlagSetsOverrideTheirDefaultsOneByOne)
{
    const QHash<QString, bool> defaults{{QStringLiteral("characters"), true},
                                        {QStringLiteral("foreshadowing"), false},
                                        {QStringLiteral("notes"), false},
                                        {QStringLiteral("reference"), false},
                                        {QStringLiteral("versions"), false}};
    EXPECT_EQ(m_preferences.read(PreferenceKeys::writingDeskSections), defaults);
    // "notes" is a real boolean and replaces its default. "characters" holds the string "no",
    // which is not a boolean, so its default of true stands.
    m_store.setValue(PreferenceKeys::writingDeskSections.key,
                     QStringLiteral(R"({"notes":true,"characters":"no"})"));
    QHash<QString, bool> expected = defaults;
    expected[QStringLiteral("notes")] = true;
    EXPECT_EQ(m_preferences.read(PreferenceKeys::writingDeskSections), expected);

    // Text that does not parse as JSON overrides nothing, so the whole default set is returned.
    m_store.setValue(PreferenceKeys::writingDeskSections.key, QStringLiteral("{broken"));
    EXPECT_EQ(m_preferences.read(PreferenceKeys::writingDeskSections), defaults);

    // Only versions is passed, yet all five flags are stored: the others are filled from the
    // defaults, which is why characters is written as true. The text is compared exactly, so the
    // alphabetical key order matters too.
    m_preferences.write(PreferenceKeys::writingDeskSections, {{QStringLiteral("versions"), true}});
    EXPECT_EQ(
        m_store.value(QStringLiteral("tessaly.writing-desk.sections")),
        QStringLiteral(
            R"({"characters":true,"foreshadowing":false,"notes":false,"reference":false,"versions":true})"));
}

TEST_F(PreferencesTest, NumbersAreHeldToTheirRange)
{
    struct Case
    {
        const char *stored;
        std::optional<int> read;
    };
    // Readable numbers are clamped to 100 through 10000, so 50 reads as 100 and 99999 as 10000.
    // Surrounding spaces are accepted and the fraction of 2500.4 is dropped. Words and infinity
    // give no value instead of a limit.
    for (const Case &c : {Case{"50", 100}, Case{"2500", 2500}, Case{" 2500.4 ", 2500}, Case{"99999", 10000},
                          Case{"lots", std::nullopt}, Case{"inf", std::nullopt}}) {
        m_store.setValue(PreferenceKeys::dailyWordGoal.key, QString::fromLatin1(c.stored));
        EXPECT_EQ(m_preferences.read(PreferenceKeys::dailyWordGoal), c.read) << c.stored;
    }
    m_preferences.remove(PreferenceKeys::dailyWordGoal);
    EXPECT_FALSE(m_preferences.read(PreferenceKeys::dailyWordGoal));
    // Clamping applies on writing as well, so the file never receives the 99999 given here.
    m_preferences.write(PreferenceKeys::dailyWordGoal, 99999);
    EXPECT_EQ(m_store.value(QStringLiteral("daily_word_goal")), QStringLiteral("10000"));
}

// The keys and their stored forms are shared with files written by earlier runs.
TEST_F(PreferencesTest, MarksKeepTheirExactKeysAndText)
{
    m_preferences.write(PreferenceKeys::summaryDismissed(QStringLiteral("c1")), true);
    m_preferences.write(PreferenceKeys::goalCelebrated(QStringLiteral("2026-03-05")), true);
    m_preferences.write(PreferenceKeys::milestoneShown(QStringLiteral("b1"), 50000), true);
    EXPECT_EQ(m_store.value(QStringLiteral("summary_dismissed_c1")), QStringLiteral("true"));
    EXPECT_EQ(m_store.value(QStringLiteral("goal_celebrated_2026-03-05")), QStringLiteral("true"));
    EXPECT_EQ(m_store.value(QStringLiteral("milestone_shown_b1_50000")), QStringLiteral("true"));
    EXPECT_TRUE(m_preferences.read(PreferenceKeys::milestoneShown(QStringLiteral("b1"), 50000)));
    // The threshold is part of the key, so marking 50000 for a book leaves 10000 unmarked.
    EXPECT_FALSE(m_preferences.read(PreferenceKeys::milestoneShown(QStringLiteral("b1"), 10000)));
    EXPECT_FALSE(m_preferences.read(PreferenceKeys::summaryDismissed(QStringLiteral("c2"))));

    // Clearing a mark removes its key instead of storing "false".
    m_preferences.write(PreferenceKeys::summaryDismissed(QStringLiteral("c1")), false);
    EXPECT_FALSE(m_store.value(QStringLiteral("summary_dismissed_c1")));
}

TEST_F(PreferencesTest, UnreadableValuesReadAsTheirDefaults)
{
    m_store.setValue(PreferenceKeys::theme.key, QStringLiteral("\"sepia\""));
    m_store.setValue(PreferenceKeys::language.key, QStringLiteral("\"fr\""));
    // Valid JSON of the wrong type counts as unreadable too: 7 is a number, and book then reads as
    // no value.
    m_store.setValue(PreferenceKeys::book.key, QStringLiteral("7"));
    m_store.setValue(PreferenceKeys::reviewDraft(QStringLiteral("r1")).key, QStringLiteral("{half"));
    m_store.setValue(PreferenceKeys::homeBanner.key, QString());
    EXPECT_EQ(m_preferences.theme(true), QStringLiteral("dark"));
    EXPECT_EQ(m_preferences.read(PreferenceKeys::language), QStringLiteral("en"));
    EXPECT_FALSE(m_preferences.read(PreferenceKeys::book));
    // An unparsable draft comes back as the JSON library's discarded value, not as an empty
    // optional, so callers have to test is_discarded().
    EXPECT_TRUE(m_preferences.read(PreferenceKeys::reviewDraft(QStringLiteral("r1"))).is_discarded());
    EXPECT_FALSE(m_preferences.read(PreferenceKeys::homeBanner));

    m_preferences.write(PreferenceKeys::importDraft(QStringLiteral("b1")), Record{{"step", 2}});
    EXPECT_EQ(m_store.value(QStringLiteral("tessaly.import.b1")), QStringLiteral(R"({"step":2})"));
    EXPECT_EQ(m_preferences.read(PreferenceKeys::importDraft(QStringLiteral("b1"))), (Record{{"step", 2}}));
}

} // namespace
} // namespace tessaly::test
