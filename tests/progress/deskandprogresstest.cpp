#include "testsupport.h"

#include "progress/progressfigures.h"
#include "progress/progressrules.h"
#include "progress/progresswrites.h"
#include "store/clock.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "store/writingfigures.h"
#include "writing/chaptersaver.h"
#include "writing/dayfigures.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tessaly::test {
namespace {

const QString kBook = QStringLiteral("b1");

// The desk and the progress view over a history the desk itself wrote, seen from a local zone.
class DeskAndProgressTest : public WorkspaceTest
{
protected:
    // One chapter saved with `words` words at a moment: the desk's save writes the day's log.
    void saveAt(const QString &moment, int words)
    {
        setNow(moment);
        const Record chapter = RecordDefaults::chapter(kBook, 0);
        ASSERT_TRUE(m_db.insert(Tables::chapters, chapter).ok());
        const QString content = QStringList(words, QStringLiteral("w")).join(u' ');
        ASSERT_TRUE(ChapterSaver::save(m_db, textField(chapter, "id"), {.content = content}).ok());
    }
};

struct History
{
    const char *name;
    const char *zone;
    const char *today; // the moment the views are looked at
    const char *time;  // the time of day of every save, UTC
    std::vector<int> daysAgo;
    int streak;
};

class DeskAndProgressAgree : public DeskAndProgressTest, public ::testing::WithParamInterface<History>
{
};

TEST_P(DeskAndProgressAgree, OnTodayTheWeekAndTheStreak)
{
    const History &history = GetParam();
    Clock::setLocalZone(QTimeZone(history.zone));
    const QString today =
        Clock::dayKeyOf(QDateTime::fromString(QString::fromLatin1(history.today), Qt::ISODateWithMs));
    for (const int back : history.daysAgo)
        saveAt(WritingFigures::daysBefore(today, back) + QLatin1Char('T') + QString::fromLatin1(history.time),
               10 + back);
    setNow(QString::fromLatin1(history.today));

    const DayFigures desk = DayFigures::compute(m_db, kBook);
    const ProgressFigures progress = ProgressFigures::compute(m_db, kBook, Clock::todayKey());
    const std::vector<DayWords> week = progress.lastDays(ProgressRules::weekDays);
    EXPECT_EQ(desk.streak, history.streak);
    EXPECT_EQ(progress.currentStreak, history.streak);
    EXPECT_EQ(desk.todayWords, progress.days.back().words);
    EXPECT_EQ(desk.weekWords,
              std::accumulate(week.begin(), week.end(), qint64(0),
                              [](qint64 sum, const DayWords &day) { return sum + day.words; }));
}

INSTANTIATE_TEST_SUITE_P(
    Histories, DeskAndProgressAgree,
    ::testing::Values(
        History{"UtcWithAGap", "UTC", "2026-03-05T10:00:00.000Z", "09:00:00.000Z", {0, 1, 2, 4, 5, 6}, 3},
        History{"TaipeiLateInTheUtcDay",
                "Asia/Taipei",
                "2026-03-05T22:00:00.000Z",
                "21:00:00.000Z",
                {0, 1, 2, 3, 5},
                4},
        // Saves made late in the UTC day across New York's change of clocks on 14 March.
        History{"NewYorkAcrossTheClockChange",
                "America/New_York",
                "2027-03-15T23:30:00.000Z",
                "23:10:00.000Z",
                {0, 1, 2, 4, 5},
                3},
        History{"TodayNotWrittenYet",
                "Europe/Berlin",
                "2026-03-05T10:00:00.000Z",
                "09:00:00.000Z",
                {1, 2, 3},
                0}),
    [](const auto &info) { return std::string(info.param.name); });

// The desk's saves are writing events of the day, not focus periods: only a finished focus
// period adds to the sessions the Pomodoro timer shows.
TEST_F(DeskAndProgressTest, ChapterSavesAreNoFocusSessions)
{
    for (int save = 0; save < 10; ++save)
        saveAt(QStringLiteral("2026-03-05T10:00:%1.000Z").arg(save, 2, 10, QLatin1Char('0')), 5);
    const QString today = Clock::todayKey();
    const QString logId = ChapterSaver::logId(today, kBook);
    EXPECT_EQ(ProgressFigures::compute(m_db, kBook, today).sessionsToday, 0);
    EXPECT_EQ(integerField(*m_db.get(Tables::writingLogs, logId), "sessionCount"), 10);

    ASSERT_TRUE(ProgressWrites::recordFocusSession(m_db, kBook).ok());
    EXPECT_EQ(ProgressFigures::compute(m_db, kBook, today).sessionsToday, 1);
    EXPECT_EQ(integerField(*m_db.get(Tables::writingLogs, logId), "sessionCount"), 11);
}

} // namespace
} // namespace tessaly::test
