#include "progressfixture.h"

#include "app/ui/confirmdestructive.h"
#include "app/ui/emptystate.h"
#include "progress/progresssession.h"
#include "progress/progresssettings.h"
#include "progress/ui/celebrationoverlay.h"
#include "progress/ui/progressview.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tessaly::test {

namespace {

QString labelText(const QWidget &view, const char *name)
{
    const auto *label = view.findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

} // namespace

class ProgressViewShown : public ProgressViewTest
{
protected:
    std::unique_ptr<ProgressView> openView()
    {
        auto view = std::make_unique<ProgressView>(*m_workspace);
        view->resize(1100, 900);
        view->show();
        view->enter({QStringLiteral("progress"), {}});
        return view;
    }
};

TEST_F(ProgressViewShown, WithoutABookOnlyTheEmptyStateShows)
{
    const auto view = openView();
    EXPECT_TRUE(view->findChild<EmptyState *>()->isVisible());
    EXPECT_FALSE(view->findChild<QScrollArea *>()->isVisible());
    EXPECT_EQ(view->findChild<EmptyState *>()->title(),
              QStringLiteral("Pick a book in Library before reviewing writing progress."));
}

TEST_F(ProgressViewShown, FiguresFollowTheStoreLive)
{
    m_currentBook.setId(book);
    const auto view = openView();
    EXPECT_EQ(labelText(*view, "todayWords"), QStringLiteral("0"));
    EXPECT_EQ(labelText(*view, "goalMessage"), QStringLiteral("You haven't started today yet. Let's go."));
    addChapter(book, 700, today);
    ASSERT_TRUE(waitForValue([&] { return labelText(*view, "todayWords"); }, QStringLiteral("700")));
    EXPECT_EQ(labelText(*view, "goalMessage"), QStringLiteral("Almost there. One more push."));
    EXPECT_EQ(labelText(*view, "streakBadge"), QStringLiteral("🔥 1 day streak"));
    EXPECT_EQ(labelText(*view, "noDeadlines"), QStringLiteral("No project deadlines yet."));
    addProject(book, today, std::nullopt);
    ASSERT_TRUE(waitForValue([&] { return labelText(*view, "deadlineWhen"); },
                             QStringLiteral("Mar 05, 2026 · Due today")));
    EXPECT_EQ(labelText(*view, "deadlineWords"), QStringLiteral("700 / 0 words"));
}

TEST_F(ProgressViewShown, EveryGoalEditIsStoredAndZeroReadsBackAsTheDefault)
{
    m_currentBook.setId(book);
    addChapter(book, 600, today);
    auto view = openView();
    auto *field = view->findChild<QLineEdit *>(QStringLiteral("goalField"));
    EXPECT_EQ(field->text(), QStringLiteral("1200"));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("0"));
    EXPECT_EQ(ProgressSettings::goal(m_db), 1200); // 0 is stored, and reads as the default
    EXPECT_EQ(view->session().percent(), 0);       // while the view keeps what was entered
    field->clear();
    QTest::keyClicks(field, QStringLiteral("600"));
    EXPECT_EQ(ProgressSettings::goal(m_db), 600);
    EXPECT_EQ(labelText(*view, "goalMessage"), QStringLiteral("Today's goal complete. Great work!"));
}

TEST_F(ProgressViewShown, DeletingADeadlineAsksThenStoresAndSaysSo)
{
    m_currentBook.setId(book);
    addProject(book, daysAgo(1), 1000);
    const auto view = openView();
    QSignalSpy toasts(&m_toasts, &ToastCenter::toastRequested);
    QString asked;
    {
        const DestructiveAnswer no([&](const DestructiveQuestion &question) {
            asked = question.text;
            return false;
        });
        view->findChild<QToolButton *>(QStringLiteral("deleteDeadline"))->click();
    }
    EXPECT_EQ(asked, QStringLiteral("Delete the deadline for “Cloud Sea”?"));
    EXPECT_EQ(textField(*m_db.get(Tables::projects, book), "deadline"), daysAgo(1));
    EXPECT_EQ(labelText(*view, "deadlineWhen"), QStringLiteral("Mar 04, 2026 · 1 day overdue"));

    const DestructiveAnswer yes([](const DestructiveQuestion &) { return true; });
    view->findChild<QToolButton *>(QStringLiteral("deleteDeadline"))->click();
    EXPECT_TRUE(m_db.get(Tables::projects, book)->at("deadline").is_null());
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), QStringLiteral("Deleted"));
    ASSERT_TRUE(
        waitFor([&] { return view->findChild<QLabel *>(QStringLiteral("noDeadlines"))->isVisible(); }));
}

TEST_F(ProgressViewShown, AFinishedFocusPeriodCountsAndLeavingDiscardsARunningOne)
{
    m_currentBook.setId(book);
    auto view = openView();
    QSignalSpy toasts(&m_toasts, &ToastCenter::toastRequested);
    view->findChild<QPushButton *>(QStringLiteral("pomodoroStart"))->click();
    Clock::setFixedNow(Clock::nowUtc().addSecs(1500));
    view->session().timer().tick();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), QStringLiteral("Pomodoro session completed"));
    ASSERT_TRUE(waitForValue([&] { return labelText(*view, "pomodoroSessions"); },
                             QStringLiteral("1 sessions today")));

    view->session().timer().reset();
    view->session().timer().start(); // a focus period, then away
    EXPECT_TRUE(view->leave());
    Clock::setFixedNow(Clock::nowUtc().addSecs(1500));
    view->session().timer().tick();
    EXPECT_EQ(integerField(*m_db.get(Tables::writingLogs, today + QStringLiteral("-b1")), "sessionCount"), 1);
}

TEST_F(ProgressViewShown, FocusModeKeepsOnlyTheTimerAndTheWritingArea)
{
    m_currentBook.setId(book);
    auto view = openView();
    view->findChild<QPushButton *>(QStringLiteral("focusMode"))->click();
    EXPECT_TRUE(view->isFocusMode());
    EXPECT_TRUE(view->findChild<QWidget *>(QStringLiteral("focusText"))->isVisible());
    EXPECT_FALSE(view->findChild<QWidget *>(QStringLiteral("heatmapGrid"))->isVisible());
    EXPECT_FALSE(view->findChild<QWidget *>(QStringLiteral("todayWords"))->isVisible());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_FALSE(view->isFocusMode());
    EXPECT_TRUE(view->findChild<QWidget *>(QStringLiteral("heatmapGrid"))->isVisible());
}

} // namespace tessaly::test

namespace tessaly::test {

TEST_F(ProgressViewShown, ReachingTheGoalCelebratesOutsideFocusModeOnly)
{
    m_currentBook.setId(book);
    auto view = openView();
    auto *celebration = view->findChild<CelebrationOverlay *>();
    view->setFocusMode(true);
    addChapter(book, 1200, today);
    ASSERT_TRUE(waitForValue([&] { return labelText(*view, "todayWords"); }, QStringLiteral("1,200")));
    EXPECT_FALSE(celebration->isPlaying());
    view->setFocusMode(false);
    auto *field = view->findChild<QLineEdit *>(QStringLiteral("goalField"));
    field->clear();
    QTest::keyClicks(field, QStringLiteral("2000"));
    EXPECT_FALSE(celebration->isPlaying());
    field->clear();
    QTest::keyClicks(field, QStringLiteral("1000"));
    EXPECT_TRUE(celebration->isPlaying());
}

} // namespace tessaly::test
