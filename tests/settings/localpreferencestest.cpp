/*
 * Checks how typed settings map to the raw strings in the preference store. The tests write
 * through one side and read through the other: a raw value set in m_store must read back as a
 * sensible typed value, and a typed setter must leave the exact key and text. Values that are
 * broken or out of range must fall back, be clamped or read as absent. The last test does the same
 * for a flag kept in a session store.
 */
#include "testsupport.h"

#include "settings/localpreferences.h"
#include "settings/sessionflags.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/sessionstore.h"

namespace tessaly::test {
namespace {

class LocalPreferencesTest : public WorkspaceTest
{
protected:
    // Each member is built on the one before it, so the declaration order has to stay.
    PreferenceStore m_store{pathInTemp(QStringLiteral("preferences.ini"))};
    Preferences m_preferences{m_store};
    LocalPreferences m_local{m_preferences};
};

TEST_F(LocalPreferencesTest, WritingDeskSectionsOverrideDefaultsOneByOne)
{
    EXPECT_EQ(m_local.writingDeskSections(), LocalPreferences::WritingDeskSections{});
    // Fields are judged one at a time: notes is a boolean and is taken, while "no" is not one, so
    // characters keeps its default.
    m_store.setValue(QStringLiteral("tessaly.writing-desk.sections"),
                     QStringLiteral(R"({"notes":true,"characters":"no"})"));
    LocalPreferences::WritingDeskSections expected;
    expected.notes = true;
    EXPECT_EQ(m_local.writingDeskSections(), expected);

    // When the text is not JSON at all, no field survives and all the defaults return.
    m_store.setValue(QStringLiteral("tessaly.writing-desk.sections"), QStringLiteral("{broken"));
    EXPECT_EQ(m_local.writingDeskSections(), LocalPreferences::WritingDeskSections{});
}

TEST_F(LocalPreferencesTest, DailyWordGoalIsHeldToItsRange)
{
    EXPECT_FALSE(m_local.dailyWordGoal());
    // The range applies on reading too: a stored 50 comes back as 100. Text that is not a number
    // counts as no goal, and the setter below clamps 99999 to 10000 before storing it.
    m_store.setValue(QStringLiteral("daily_word_goal"), QStringLiteral("50"));
    EXPECT_EQ(m_local.dailyWordGoal(), 100);
    m_store.setValue(QStringLiteral("daily_word_goal"), QStringLiteral("2500"));
    EXPECT_EQ(m_local.dailyWordGoal(), 2500);
    m_store.setValue(QStringLiteral("daily_word_goal"), QStringLiteral("lots"));
    EXPECT_FALSE(m_local.dailyWordGoal());
    m_local.setDailyWordGoal(99999);
    EXPECT_EQ(m_store.value(QStringLiteral("daily_word_goal")), QStringLiteral("10000"));
}

TEST_F(LocalPreferencesTest, OneTimeFlagsUseTheirExactKeys)
{
    m_local.setSummaryDismissed(QStringLiteral("c1"));
    m_local.setGoalCelebrated(QStringLiteral("2026-03-05"));
    m_local.setMilestoneShown(QStringLiteral("b1"), 50000);
    m_local.requestOpenCreateBook();
    // The keys are read raw because setter and getter would agree on any spelling. A changed key
    // would pass such a check yet lose the flags users already have.
    EXPECT_EQ(m_store.value(QStringLiteral("summary_dismissed_c1")), QStringLiteral("true"));
    EXPECT_EQ(m_store.value(QStringLiteral("goal_celebrated_2026-03-05")), QStringLiteral("true"));
    EXPECT_EQ(m_store.value(QStringLiteral("milestone_shown_b1_50000")), QStringLiteral("true"));
    EXPECT_EQ(m_store.value(QStringLiteral("tessaly.open-create-book")), QStringLiteral("1"));
    EXPECT_TRUE(m_local.milestoneShown(QStringLiteral("b1"), 50000));
    // The milestone is part of the key, so 50000 being shown says nothing about 10000.
    EXPECT_FALSE(m_local.milestoneShown(QStringLiteral("b1"), 10000));
    EXPECT_FALSE(m_local.summaryDismissed(QStringLiteral("c2")));
}

TEST_F(LocalPreferencesTest, DraftsThatDoNotParseReadAsAbsent)
{
    m_local.setImportDraft(QStringLiteral("b1"), Record{{"step", 2}});
    EXPECT_EQ(m_store.value(QStringLiteral("tessaly.import.b1")), QStringLiteral(R"({"step":2})"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(m_local.importDraft(QStringLiteral("b1")), (Record{{"step", 2}}));
    m_store.setValue(QStringLiteral("tessaly.review-draft.r1"), QStringLiteral("{half"));
    // A discarded Record stands for "no draft", whether the text is broken, as here, or the draft
    // was cleared, as below.
    EXPECT_TRUE(m_local.reviewDraft(QStringLiteral("r1")).is_discarded());
    m_local.clearImportDraft(QStringLiteral("b1"));
    EXPECT_TRUE(m_local.importDraft(QStringLiteral("b1")).is_discarded());

    m_local.setHomeProfileName(QStringLiteral("墨客"));
    EXPECT_EQ(m_local.homeProfileName(), QStringLiteral("墨客"));
    EXPECT_FALSE(m_local.homeBanner());
}

TEST(SessionFlagsTest, LoadingScreenIsSeenOncePerRun)
{
    SessionStore store;
    SessionFlags flags(store);
    EXPECT_FALSE(flags.loadingSeen());
    flags.setLoadingSeen();
    EXPECT_EQ(store.value(QStringLiteral("tessaly.session.loading-seen")), QStringLiteral("1"));
    EXPECT_TRUE(flags.loadingSeen());
}

} // namespace
} // namespace tessaly::test
