/*
 * Checks the figures on the progress card and the picture drawn from them. The fixture stores
 * chapters with a chosen word count and change time, and projects with a chosen target; the
 * figures are then computed from the database for a book and a start of the week. The drawing test
 * passes fixed figures instead and samples single pixels.
 */
#include "share/progresssharecard.h"

#include "store/clock.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "testsupport.h"

#include <QImage>
#include <QPainter>

namespace tessaly::test {
namespace {

class ProgressCardTest : public WorkspaceTest
{
protected:
    void addChapter(const QString &bookId, qint64 words, const QString &updatedAt)
    {
        Record chapter = RecordDefaults::chapter(bookId, m_order++);
        chapter["wordCount"] = words;
        // Replaces the time set by the defaults, because the figures sort chapters into today and
        // this week by it.
        chapter["updatedAt"] = toUtf8(updatedAt);
        ASSERT_TRUE(m_db.put(Tables::chapters, chapter).ok());
    }
    void setTarget(const QString &bookId, qint64 target)
    {
        Record project = RecordDefaults::project(bookId);
        project["targetWordCount"] = target;
        ASSERT_TRUE(m_db.put(Tables::projects, project).ok());
    }
    int m_order = 0;
};

// Now is 2026-03-05T10:00Z: today is the 5th, the week starts on 2026-02-26T10:00Z.
TEST_F(ProgressCardTest, TodayCountsTheBookAndTheWeekCountsEveryBook)
{
    addChapter(QStringLiteral("b1"), 300, QStringLiteral("2026-03-05T08:00:00.000Z"));
    addChapter(QStringLiteral("b1"), 200, QStringLiteral("2026-03-04T08:00:00.000Z"));
    addChapter(QStringLiteral("b2"), 1000, QStringLiteral("2026-03-05T09:00:00.000Z"));
    // One millisecond before the week starts, so these words must not count.
    addChapter(QStringLiteral("b2"), 4000, QStringLiteral("2026-02-26T09:59:59.999Z")); // a week ago
    const QDateTime weekStart = Clock::nowUtc().addDays(-7);

    const ProgressCardFigures figures = ProgressCardFigures::compute(m_db, QStringLiteral("b1"), weekStart);
    EXPECT_EQ(figures.todayWords, 300);
    // 300 + 200 from b1 and 1000 from b2; today's figure above leaves out b2 and yesterday's 200.
    EXPECT_EQ(figures.weekWords, 1500);
    EXPECT_EQ(ProgressCardFigures::compute(m_db, std::nullopt, weekStart).todayWords, 0);
}

TEST_F(ProgressCardTest, GoalIsTheProjectTargetOrTwoThousandAndNeverBelowFiveHundred)
{
    const QDateTime weekStart = Clock::nowUtc().addDays(-7);
    // No project is stored yet, so the goal falls back to 2000. Later a target of 120 is raised to
    // 500, while 80000 is kept as it is.
    EXPECT_EQ(ProgressCardFigures::compute(m_db, QStringLiteral("b1"), weekStart).goal, 2000);
    setTarget(QStringLiteral("b1"), 120);
    EXPECT_EQ(ProgressCardFigures::compute(m_db, QStringLiteral("b1"), weekStart).goal, 500);
    setTarget(QStringLiteral("b1"), 80000);
    EXPECT_EQ(ProgressCardFigures::compute(m_db, QStringLiteral("b1"), weekStart).goal, 80000);

    EXPECT_DOUBLE_EQ((ProgressCardFigures{250, 0, 500}).goalProgress(), 50.0);
    // 900 of 500 would be 180 %, but progress stops at 100.
    EXPECT_DOUBLE_EQ((ProgressCardFigures{900, 0, 500}).goalProgress(), 100.0);
}

TEST_F(ProgressCardTest, CardIsDrawnOnTheThemeBackground)
{
    const QImage card = ShareCard::render(
        ProgressShareCard::size, QStringLiteral("dark"),
        [](QPainter &painter, const QSize &size, const ShareCardColors &colors) {
            // 1200 of 2000 words is 60 %, so the bar's fill must cover x = 100 and end before x =
            // 1000.
            ProgressShareCard::paint(painter, size, colors, ProgressCardFigures{1200, 5000, 2000});
        },
        1.0);
    // At scale 1.0 the image has the size of the card, so the pixel positions below are card
    // positions.
    ASSERT_EQ(card.size(), ProgressShareCard::size);
    const ShareCardColors dark = ShareCard::colorsOf(QStringLiteral("dark"));
    EXPECT_EQ(card.pixelColor(540, 10).rgb(), dark.background.rgb());
    // The goal bar is half filled with the accent, its other half is the track.
    EXPECT_EQ(card.pixelColor(100, 281).rgb(), dark.accent.rgb());
    EXPECT_NE(card.pixelColor(1000, 281).rgb(), dark.accent.rgb());
}

} // namespace
} // namespace tessaly::test
