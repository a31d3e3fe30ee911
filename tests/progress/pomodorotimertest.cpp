/*
 * Drives a Pomodoro timer through focus and break periods by moving the fixed clock, so no test
 * has to wait in real time. Each step sets the clock first and then calls tick(), which lets the
 * timer work out the time left and announce a period that has ended. The later tests join this to
 * the store: a finished focus period is written to the day's log, which is then read back.
 */
#include "progressfixture.h"

#include "progress/pomodorotimer.h"
#include "progress/progressfigures.h"
#include "progress/progresswrites.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tessaly::test {

namespace {

using Mode = PomodoroTimer::Mode;

// Moves the fixed clock on and lets the timer look at it.
void advance(PomodoroTimer &timer, int seconds)
{
    Clock::setFixedNow(Clock::nowUtc().addSecs(seconds));
    timer.tick();
}

} // namespace

class PomodoroTest : public ProgressTest
{
protected:
    PomodoroTimer m_timer;
};

TEST_F(PomodoroTest, RunsDownAndEndsAPeriodWithASecondLeft)
{
    QSignalSpy ended(&m_timer, &PomodoroTimer::periodEnded);
    EXPECT_EQ(PomodoroTimer::display(m_timer.remainingSeconds()), QStringLiteral("25:00"));
    m_timer.start();
    advance(m_timer, 1);
    EXPECT_EQ(m_timer.remainingSeconds(), 1499);
    advance(m_timer, 1497);
    EXPECT_EQ(PomodoroTimer::display(m_timer.remainingSeconds()), QStringLiteral("00:02"));
    EXPECT_TRUE(ended.isEmpty());
    // By now 1 + 1497 + 1 = 1499 of the 1500 seconds have gone, so the period ends with one second
    // left and 00:01 is never a resting state.
    advance(m_timer, 1);
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0).value<Mode>(), Mode::Focus);
    EXPECT_EQ(m_timer.mode(), Mode::Break);
    EXPECT_EQ(m_timer.remainingSeconds(), 300);
    EXPECT_FALSE(m_timer.isRunning()); // the break waits for Start
    advance(m_timer, 600);
    EXPECT_EQ(m_timer.remainingSeconds(), 300);
}

TEST_F(PomodoroTest, PauseKeepsTheTimeAndResetReadiesFocus)
{
    m_timer.start();
    advance(m_timer, 100);
    m_timer.toggle();
    EXPECT_FALSE(m_timer.isRunning());
    advance(m_timer, 500);
    EXPECT_EQ(m_timer.remainingSeconds(), 1400);
    m_timer.toggle();
    // 1400 seconds were left, so this tick comes 50 seconds late. The 500 seconds that passed
    // during the pause must not be charged.
    advance(m_timer, 1450); // a late tick ends the period all the same
    EXPECT_EQ(m_timer.mode(), Mode::Break);
    m_timer.start();
    advance(m_timer, 10);
    m_timer.reset();
    EXPECT_EQ(m_timer.mode(), Mode::Focus);
    EXPECT_EQ(m_timer.remainingSeconds(), 1500);
    EXPECT_FALSE(m_timer.isRunning());
    EXPECT_DOUBLE_EQ(m_timer.remainingFraction(), 1.0);
}

TEST_F(PomodoroTest, FocusPeriodsAddSessionsAndBreaksWriteNothing)
{
    addChapter(book, 640, today);
    addLog(today, 9000, book, 4); // words are replaced, writing events counted on
    QObject::connect(&m_timer, &PomodoroTimer::periodEnded, &m_timer, [this](Mode ended) {
        if (ended == Mode::Focus) {
            ASSERT_TRUE(ProgressWrites::recordFocusSession(m_db, book).ok());
        }
    });
    for (int period = 0; period < 3; ++period) { // focus, break, focus
        // Every round needs its own start(), because an ended period leaves the timer stopped in
        // the next mode.
        m_timer.start();
        advance(m_timer, PomodoroTimer::durationOf(m_timer.mode()));
    }
    const Record log = *m_db.get(Tables::writingLogs, today + QStringLiteral("-b1"));
    // The 4 stored events plus two focus periods make 6; the break between them adds nothing. The
    // 9000 words give way to the 640 of the chapter.
    EXPECT_EQ(integerField(log, "sessionCount"), 6);
    EXPECT_EQ(integerField(log, "words"), 640);
    // The four earlier events were not focus periods: only the two finished ones are shown.
    EXPECT_EQ(ProgressFigures::compute(m_db, book, today).sessionsToday, 2);
}

TEST_F(PomodoroTest, AFocusSessionStartsTodaysLogWhenThereIsNone)
{
    ASSERT_TRUE(ProgressWrites::recordFocusSession(m_db, book).ok());
    // The id is the day, a hyphen and the book id, the same form that addLog uses. With no chapter
    // stored, the new log holds 0 words.
    const Record log = *m_db.get(Tables::writingLogs, today + QStringLiteral("-b1"));
    EXPECT_EQ(textField(log, "date"), today);
    EXPECT_EQ(textField(log, "bookId"), book);
    EXPECT_EQ(integerField(log, "words"), 0);
    EXPECT_EQ(integerField(log, "sessionCount"), 1);
    EXPECT_EQ(textField(log, "updatedAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));
}

} // namespace tessaly::test
