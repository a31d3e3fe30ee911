/*
 * Tests which platforms are due for an update today and when the user is told. One group covers
 * the state behind the banner and the dot, the other the notifier that shows a system notification
 * from nine o'clock local time, at most once a day. Both take the time from the fixed clock and
 * keep what was dismissed or notified in the store, so a new object carries on where the last one
 * stopped. After a write, settle() lets live queries run; after a move of the clock, refresh() or
 * poll() has to be called.
 */
#include "platformtestsupport.h"

#include "app/i18n.h"
#include "progress/updatedaynotifier.h"
#include "progress/updatedaystate.h"
#include "settings/updatereminder.h"
#include "store/clock.h"

#include <QSignalSpy>
#include <QTest>

namespace tessaly::test {
namespace {

class UpdateDayStateTest : public PlatformTest
{
};

TEST_F(UpdateDayStateTest, PlatformsWithTodaysWeekdayAreDueAcrossBooks)
{
    addPlatform("mon-wed", {1, 3});
    // Days count from Monday as 1, so 4 is the fixture's Thursday. The custom name comes back
    // trimmed, and an empty one falls back to the platform's own name.
    addPlatform("thu", {4}, " Serial ", "other");
    UpdateDayState state(m_db);
    EXPECT_EQ(state.due(), (std::vector<DuePlatform>{{"thu", "Serial"}}));
    setNow(QStringLiteral("2026-03-09T10:00:00.000Z")); // Monday
    state.refresh();
    EXPECT_EQ(state.due(), (std::vector<DuePlatform>{{"mon-wed", "Penana"}}));
}

TEST_F(UpdateDayStateTest, DismissingHidesTheBannerAndTheDotUntilTheNextDay)
{
    addPlatform("thu", {4, 5});
    UpdateDayState state(m_db);
    EXPECT_EQ(state.bannerPlatforms().size(), 1u);
    EXPECT_TRUE(state.showsDot());
    QSignalSpy changed(&state, &UpdateDayState::changed);
    // Dismissing stores the date and not a flag, which is why the banner returns on Friday without
    // anything being reset.
    ASSERT_TRUE(state.dismiss());
    EXPECT_TRUE(state.bannerPlatforms().empty());
    EXPECT_FALSE(state.showsDot());
    EXPECT_EQ(UpdateReminderSettings::read(m_db).lastDismissedDate, QStringLiteral("2026-03-05"));
    EXPECT_EQ(changed.count(), 1);

    setNow(QStringLiteral("2026-03-06T08:00:00.000Z")); // Friday, due again
    state.refresh();
    EXPECT_EQ(state.bannerPlatforms().size(), 1u);
    EXPECT_TRUE(state.showsDot());
}

TEST_F(UpdateDayStateTest, DisabledRemindersHideTheBannerOnlyAndNothingDueShowsNeither)
{
    addPlatform("thu", {4});
    setReminders(false);
    UpdateDayState state(m_db);
    EXPECT_TRUE(state.bannerPlatforms().empty());
    // The switch governs the banner alone; the dot depends on what is due and not dismissed.
    EXPECT_TRUE(state.showsDot());
    setReminders(true);
    // The state follows the settings through a live query, so no refresh() is needed, only a turn
    // of the event loop.
    settle();
    EXPECT_EQ(state.bannerPlatforms().size(), 1u);

    setNow(QStringLiteral("2026-03-07T10:00:00.000Z")); // Saturday
    state.refresh();
    EXPECT_TRUE(state.due().empty());
    EXPECT_FALSE(state.showsDot());
    EXPECT_TRUE(state.bannerPlatforms().empty());
}

TEST_F(UpdateDayStateTest, NextDayChangeIsTheEarlierOfLocalAndUtcMidnight)
{
    Clock::setLocalZone(QTimeZone("Asia/Taipei"));
    // Taipei is eight hours ahead, so its midnight falls at 16:00 UTC, 6 hours on, while UTC
    // midnight is 14 hours away.
    setNow(QStringLiteral("2026-03-05T10:00:00.000Z")); // 18:00 in Taipei: local midnight in 6 h
    EXPECT_EQ(UpdateDayState::msToNextDayChange(), 6 * 3600 * 1000);
    // Here the next local midnight is 23 hours away, so the UTC one comes first.
    setNow(QStringLiteral("2026-03-05T17:00:00.000Z")); // 01:00 on the 6th: UTC midnight in 7 h
    EXPECT_EQ(UpdateDayState::msToNextDayChange(), 7 * 3600 * 1000);
}

class UpdateDayNotifierTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        Clock::setLocalZone(QTimeZone("Asia/Taipei"));
        // Both are due on Thursday, one with a custom name and one without, which gives the two
        // names in m_body.
        addPlatform("thu", {4}, "Serial");
        addPlatform("thu2", {4});
    }
    // Moves the clock to a local time of Thursday 2026-03-05 or a later day, in Taipei.
    static QDateTime local(const char *localTime)
    {
        // Only date and time are taken from the parsed value, as parsing attaches the machine's
        // own zone. Read as Taipei time, 09:00 becomes 01:00 UTC.
        const QDateTime parsed = QDateTime::fromString(QString::fromLatin1(localTime), Qt::ISODate);
        return QDateTime(parsed.date(), parsed.time(), QTimeZone("Asia/Taipei")).toUTC();
    }
    static void setLocal(const char *localTime) { Clock::setFixedNow(local(localTime)); }

    RecordingNotifications m_sink;
    // The recording sink joins title and body with a bar, hence the form of this text.
    const QString m_body =
        QStringLiteral("Tessaly|Today is an update day. Remember to publish to Serial, Penana.");
};

TEST_F(UpdateDayNotifierTest, StartingAfterNineNotifiesAtOnceAndASecondStartNothing)
{
    setLocal("2026-03-05T10:30:00");
    {
        UpdateDayNotifier notifier(m_db, m_sink);
        notifier.evaluate();
        EXPECT_EQ(m_sink.m_shown, QStringList{m_body});
        EXPECT_EQ(notifier.pendingCheck(), local("2026-03-06T09:00:00"));
    }
    const UpdateReminderSettings stored = UpdateReminderSettings::read(m_db);
    EXPECT_EQ(stored.lastNotifiedDate, QStringLiteral("2026-03-05"));
    EXPECT_TRUE(stored.permissionAsked);

    setLocal("2026-03-05T15:00:00");
    // A second notifier on the same store acts as a restart of the program. It knows of the
    // morning's notification only through the stored date.
    UpdateDayNotifier again(m_db, m_sink);
    again.evaluate();
    EXPECT_EQ(m_sink.m_shown.size(), 1);
    EXPECT_EQ(m_sink.m_asked, 1);
}

TEST_F(UpdateDayNotifierTest, StartingAtEightNotifiesAtNine)
{
    setLocal("2026-03-05T08:00:00");
    UpdateDayNotifier notifier(m_db, m_sink);
    notifier.evaluate();
    EXPECT_TRUE(m_sink.m_shown.isEmpty());
    EXPECT_EQ(notifier.pendingCheck(), local("2026-03-05T09:00:00"));
    // One second early must stay silent, while nine o'clock itself already counts.
    setLocal("2026-03-05T08:59:59");
    notifier.poll();
    EXPECT_TRUE(m_sink.m_shown.isEmpty());
    setLocal("2026-03-05T09:00:00");
    notifier.poll();
    EXPECT_EQ(m_sink.m_shown, QStringList{m_body});
    EXPECT_EQ(notifier.pendingCheck(), local("2026-03-06T09:00:00"));
    // The stored date stops a repeat, even though the platforms are still due and it is past nine.
    notifier.evaluate(); // the platforms or the language change later that day
    EXPECT_EQ(m_sink.m_shown.size(), 1);
}

TEST_F(UpdateDayNotifierTest, ACheckArmedYesterdayNeverRunsBeforeTodaysNine)
{
    setLocal("2026-03-04T20:00:00");
    UpdateDayNotifier notifier(m_db, m_sink);
    notifier.evaluate();
    EXPECT_EQ(notifier.pendingCheck(), local("2026-03-05T09:00:00"));
    // The computer slept through that check until a week later, Thursday again, before nine.
    setLocal("2026-03-12T07:30:00");
    // The armed moment is long past, but that alone must not show anything: the poll measures
    // against nine o'clock of the current day and arms that instead.
    notifier.poll();
    EXPECT_TRUE(m_sink.m_shown.isEmpty());
    EXPECT_EQ(notifier.pendingCheck(), local("2026-03-12T09:00:00"));
    setLocal("2026-03-12T09:00:05");
    notifier.poll();
    // The first poll, five seconds late, has shown the notification; this one must add nothing.
    notifier.poll();
    EXPECT_EQ(m_sink.m_shown.size(), 1);
}

TEST_F(UpdateDayNotifierTest, AClockSetBackArmsTheNextNineFromTheNewTime)
{
    setLocal("2026-03-05T10:30:00");
    UpdateDayNotifier notifier(m_db, m_sink);
    notifier.evaluate();
    setLocal("2026-03-03T06:00:00");
    // The check was armed for the 6th at nine. Merely waiting for that moment would skip the
    // mornings of the 3rd, 4th and 5th, so a clock behind the last look has to arm anew.
    notifier.poll();
    EXPECT_EQ(notifier.pendingCheck(), local("2026-03-03T09:00:00"));
}

TEST_F(UpdateDayNotifierTest, DisabledRemindersAskNothingAndShowNothing)
{
    setReminders(false);
    setLocal("2026-03-05T10:30:00");
    UpdateDayNotifier notifier(m_db, m_sink);
    notifier.evaluate();
    EXPECT_EQ(m_sink.m_asked, 0);
    EXPECT_TRUE(m_sink.m_shown.isEmpty());
    // With reminders off no check is armed at all, so the switch itself has to start things again.
    EXPECT_FALSE(notifier.pendingCheck().isValid());
    EXPECT_FALSE(UpdateReminderSettings::read(m_db).permissionAsked);

    setReminders(true); // switched on in the settings
    settle();
    // Nobody calls evaluate() or poll() here; the changed setting sets off the check, and at 10:30
    // it notifies at once.
    EXPECT_EQ(m_sink.m_shown, QStringList{m_body});
}

TEST_F(UpdateDayNotifierTest, RefusedOrMissingPermissionShowsAndStoresNothing)
{
    setLocal("2026-03-05T10:30:00");
    m_sink.m_grantOnAsk = false;
    UpdateDayNotifier refused(m_db, m_sink);
    refused.evaluate();
    EXPECT_EQ(m_sink.m_asked, 1);
    EXPECT_TRUE(m_sink.m_shown.isEmpty());
    const UpdateReminderSettings stored = UpdateReminderSettings::read(m_db);
    EXPECT_TRUE(stored.permissionAsked);
    // The question is recorded as asked, but the day is not marked as notified, since nothing was
    // shown.
    EXPECT_FALSE(stored.lastNotifiedDate.has_value());

    // The first notifier is still alive and follows the settings, so a separate sink keeps its
    // calls out of these counts.
    RecordingNotifications none;
    none.m_supported = false;
    setReminders(true);
    UpdateDayNotifier unsupported(m_db, none);
    unsupported.evaluate();
    EXPECT_EQ(none.m_asked, 0);
    EXPECT_TRUE(none.m_shown.isEmpty());
}

TEST_F(UpdateDayNotifierTest, NothingDueShowsNothingAndANewPlatformChecksAgain)
{
    setLocal("2026-03-06T10:30:00"); // Friday
    UpdateDayNotifier notifier(m_db, m_sink);
    notifier.evaluate();
    EXPECT_TRUE(m_sink.m_shown.isEmpty());
    // The earlier check found nothing due and must not have used up the day, or this platform
    // would go unannounced until the next week.
    addPlatform("fri", {5}, "Friday Post");
    settle();
    EXPECT_EQ(m_sink.m_shown, QStringList{QStringLiteral(
                                  "Tessaly|Today is an update day. Remember to publish to Friday Post.")});
}

TEST_F(UpdateDayNotifierTest, BodyJoinsTheNamesInTheLanguage)
{
    const std::vector<DuePlatform> due{{"a", "Penana"}, {"b", "POPO"}};
    EXPECT_EQ(UpdateDayNotifier::body(due, QStringLiteral("en")),
              QStringLiteral("Today is an update day. Remember to publish to Penana, POPO."));
    // Chinese joins the names with its own enumeration comma and no space, where English uses a
    // comma and a space.
    EXPECT_EQ(UpdateDayNotifier::body(due, QStringLiteral("zh-TW")),
              QStringLiteral("今天是預定更新日，記得發布到 Penana、POPO"));
    EXPECT_EQ(UpdateDayNotifier::body(due, QStringLiteral("zh-CN")),
              QStringLiteral("今天是预定更新日，记得发布到 Penana、POPO"));
}

TEST_F(UpdateDayNotifierTest, NextNineIsTodaysWhileAheadElseTomorrows)
{
    EXPECT_EQ(UpdateDayNotifier::nextCheckAfter(local("2026-03-05T08:59:59")), local("2026-03-05T09:00:00"));
    // Nine o'clock itself counts as past. Otherwise a check that runs exactly then would arm the
    // same moment again.
    EXPECT_EQ(UpdateDayNotifier::nextCheckAfter(local("2026-03-05T09:00:00")), local("2026-03-06T09:00:00"));
    EXPECT_EQ(UpdateDayNotifier::nextCheckAfter(local("2026-03-05T23:30:00")), local("2026-03-06T09:00:00"));
}

} // namespace
} // namespace tessaly::test
