/*
 * Tests the progress view as a user meets it: widgets are found by object name, clicked or typed
 * into, and the result is read from labels, models, toasts and the store. Data mostly goes in
 * through the fixture's helpers, and the view picks it up through live queries, so a check after a
 * write has to wait for the event loop. Periods are ended by moving the fixed clock and calling
 * tick(). Tests that care about the order of entering, sizing and showing build the view
 * themselves; the others use openView().
 */
#include "progressfixture.h"

#include "app/ui/confirmdestructive.h"
#include "app/ui/emptystate.h"
#include "app/ui/pageheader.h"
#include "progress/progresssession.h"
#include "progress/progresssettings.h"
#include "progress/ui/celebrationoverlay.h"
#include "progress/ui/deadlinedelegate.h"
#include "progress/ui/deadlinemodel.h"
#include "progress/ui/periodchime.h"
#include "progress/ui/progressview.h"
#include "progress/ui/streakbadge.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTest>

#include <gtest/gtest.h>

namespace tessaly::test {

namespace {

// A label that is not found yields a text with its name, so the failing comparison says which one
// is missing instead of crashing on a null pointer.
QString labelText(const QWidget &view, const char *name)
{
    const auto *label = view.findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

// The view must contain the list, since the pointer is followed unchecked.
QListView &deadlineList(const QWidget &view)
{
    return *view.findChild<QListView *>(QStringLiteral("deadlineList"));
}

QString deadlineText(const QWidget &view, int row, DeadlineModel::Role role)
{
    const QAbstractItemModel *model = deadlineList(view).model();
    return row < model->rowCount() ? model->index(row, 0).data(role).toString() : QStringLiteral("<no row>");
}

// Rows are painted by a delegate and have no button widget to click. The delegate's own geometry
// gives the spot, and the click goes to the viewport because visualRect() is in its coordinates.
void clickDelete(const QWidget &view, int row)
{
    QListView &list = deadlineList(view);
    const QRect rect = list.visualRect(list.model()->index(row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, DeadlineDelegate::removeRect(rect).center());
}

// How many times a chart draws a label: once per axis, however often its figures changed.
int labelsDrawn(const QWidget &view, const char *chart, const QString &label)
{
    int drawn = 0;
    // The type is compared before the cast, as the scene also returns items that are not text.
    for (const QGraphicsItem *item :
         view.findChild<QGraphicsView *>(QString::fromLatin1(chart))->scene()->items())
        if (item->isVisible() && item->type() == QGraphicsTextItem::Type &&
            static_cast<const QGraphicsTextItem *>(item)->toPlainText() == label)
            ++drawn;
    return drawn;
}

// The search goes through the whole widget tree, so animations owned by nested children are found
// too, but one without a parent in that tree is not.
std::vector<QAbstractAnimation *> runningAnimations(const QWidget &view)
{
    std::vector<QAbstractAnimation *> running;
    for (QAbstractAnimation *animation : view.findChildren<QAbstractAnimation *>())
        if (animation->state() == QAbstractAnimation::Running)
            running.push_back(animation);
    return running;
}

} // namespace

class ProgressViewShown : public ProgressViewTest
{
protected:
    // The caller owns the view, and destroying it plays the part of closing the window. Tests that
    // want a book open set it as current first.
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
    EXPECT_FALSE(view->findChild<QPushButton *>(QStringLiteral("shareProgressCard"))->isVisible());
    const auto *header = view->findChild<PageHeader *>();
    // The 4 pixels are slack; a header that stretched to share the free height would exceed them
    // by far.
    EXPECT_LE(header->height(), header->sizeHint().height() + 4); // the empty state takes the room
}

TEST_F(ProgressViewShown, FiguresFollowTheStoreLive)
{
    m_currentBook.setId(book);
    const auto view = openView();
    EXPECT_EQ(labelText(*view, "todayWords"), QStringLiteral("0"));
    EXPECT_EQ(labelText(*view, "goalMessage"), QStringLiteral("You haven't started today yet. Let's go."));
    addChapter(book, 700, today);
    // Only this label is waited for. The message and the streak are read straight after, so they
    // have to change in the same update.
    ASSERT_TRUE(waitForValue([&] { return labelText(*view, "todayWords"); }, QStringLiteral("700")));
    EXPECT_EQ(labelText(*view, "goalMessage"), QStringLiteral("Almost there. One more push."));
    EXPECT_EQ(labelText(*view, "streakBadge"), QStringLiteral("🔥 1 day streak"));
    EXPECT_EQ(labelText(*view, "noDeadlines"), QStringLiteral("No project deadlines yet."));
    addProject(book, today, std::nullopt);
    ASSERT_TRUE(waitFor([&] { return deadlineList(*view).isVisible(); }));
    EXPECT_FALSE(view->findChild<QLabel *>(QStringLiteral("noDeadlines"))->isVisible());
    EXPECT_EQ(deadlineText(*view, 0, DeadlineModel::TitleRole), QStringLiteral("Cloud Sea"));
    EXPECT_EQ(deadlineText(*view, 0, DeadlineModel::WhenRole), QStringLiteral("Mar 05, 2026 · Due today"));
    // The project was stored with a null target, which is shown as 0.
    EXPECT_EQ(deadlineText(*view, 0, DeadlineModel::WordsRole), QStringLiteral("700 / 0 words"));
}

TEST_F(ProgressViewShown, EveryGoalEditIsStoredAndZeroReadsBackAsTheDefault)
{
    m_currentBook.setId(book);
    addChapter(book, 600, today);
    auto view = openView();
    auto *field = view->findChild<QLineEdit *>(QStringLiteral("goalField"));
    EXPECT_EQ(field->text(), QStringLiteral("1200"));
    field->selectAll();
    // Typing over the selection replaces 1200, and the edit counts without Enter or a change of
    // focus.
    QTest::keyClicks(field, QStringLiteral("0"));
    EXPECT_EQ(ProgressSettings::goal(m_db), 1200); // 0 is stored, and reads as the default
    // Measured against the default, 600 of 1200 words would be 50 percent, so 0 shows that the
    // view works with the entered goal.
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
        // The answer holds while this object lives. The inner block ends it before the one that
        // says yes is created.
        const DestructiveAnswer no([&](const DestructiveQuestion &question) {
            asked = question.text;
            return false;
        });
        clickDelete(*view, 0);
        EXPECT_EQ(asked, QStringLiteral("Delete the deadline for “Cloud Sea”?"));
        // Emptied so that the later comparison can only pass if the Delete key asked again.
        asked.clear();
        QListView &list = deadlineList(*view); // the keyboard asks the same
        list.setFocus();
        list.setCurrentIndex(list.model()->index(0, 0));
        QTest::keyClick(&list, Qt::Key_Delete);
    }
    EXPECT_EQ(asked, QStringLiteral("Delete the deadline for “Cloud Sea”?"));
    EXPECT_EQ(textField(*m_db.get(Tables::projects, book), "deadline"), daysAgo(1));
    EXPECT_EQ(deadlineText(*view, 0, DeadlineModel::WhenRole),
              QStringLiteral("Mar 04, 2026 · 1 day overdue"));

    const DestructiveAnswer yes([](const DestructiveQuestion &) { return true; });
    clickDelete(*view, 0);
    // Only the deadline becomes null; the project record stays. The single toast also shows that
    // the two refused questions announced nothing.
    EXPECT_TRUE(m_db.get(Tables::projects, book)->at("deadline").is_null());
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), QStringLiteral("Deleted"));
    // The store is already changed at this point, but the list follows it through a live query,
    // hence the wait.
    ASSERT_TRUE(
        waitFor([&] { return view->findChild<QLabel *>(QStringLiteral("noDeadlines"))->isVisible(); }));
}

TEST_F(ProgressViewShown, AFinishedFocusPeriodCountsAndLeavingDiscardsARunningOne)
{
    m_currentBook.setId(book);
    auto view = openView();
    QSignalSpy toasts(&m_toasts, &ToastCenter::toastRequested);
    view->findChild<QPushButton *>(QStringLiteral("pomodoroStart"))->click();
    // A whole focus period passes at once, and the direct call to tick() replaces the wait for the
    // timer's own.
    Clock::setFixedNow(Clock::nowUtc().addSecs(1500));
    view->session().timer().tick();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), QStringLiteral("Pomodoro session completed"));
    ASSERT_TRUE(waitForValue([&] { return labelText(*view, "pomodoroSessions"); },
                             QStringLiteral("1 sessions today")));

    // The ended focus period left the timer at a break, so reset() is needed to make the next
    // start a focus period.
    view->session().timer().reset();
    view->session().timer().start(); // a focus period, then away
    EXPECT_TRUE(view->leave());
    Clock::setFixedNow(Clock::nowUtc().addSecs(1500));
    view->session().timer().tick();
    // The clock ran a full 1500 seconds after leave(), so a period that had survived it would have
    // made this 2.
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
    EXPECT_TRUE(view->fillsWindow()); // the frame's menu bar, sidebar and header go too
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_FALSE(view->isFocusMode());
    EXPECT_FALSE(view->fillsWindow());
    EXPECT_TRUE(view->findChild<QWidget *>(QStringLiteral("heatmapGrid"))->isVisible());
}

} // namespace tessaly::test

namespace tessaly::test {

TEST_F(ProgressViewShown, ReachingTheGoalCelebratesOutsideFocusModeOnly)
{
    m_currentBook.setId(book);
    auto view = openView();
    auto *celebration = view->findChild<CelebrationOverlay *>();
    // 1,200 words meet the default goal of 1200 exactly, and focus mode is on before they arrive.
    view->setFocusMode(true);
    addChapter(book, 1200, today);
    ASSERT_TRUE(waitForValue([&] { return labelText(*view, "todayWords"); }, QStringLiteral("1,200")));
    EXPECT_FALSE(celebration->isPlaying());
    view->setFocusMode(false);
    auto *field = view->findChild<QLineEdit *>(QStringLiteral("goalField"));
    field->clear();
    QTest::keyClicks(field, QStringLiteral("2000"));
    // Leaving focus mode does not make up for the missed celebration. Nor do the goals of 2, 20
    // and 200 passed while typing, which 1,200 words meet as well; at 2000 the day stands at 60
    // percent.
    EXPECT_FALSE(celebration->isPlaying());
    field->clear();
    QTest::keyClicks(field, QStringLiteral("1000"));
    // From below the goal at 2000 to above it at 1000: this crossing is what sets the celebration
    // off.
    EXPECT_TRUE(celebration->isPlaying());
}

TEST_F(ProgressViewShown, ALongStreakPulsesOnceAndNothingAnimatesWhileHidden)
{
    m_currentBook.setId(book);
    for (int back = 0; back < 5; ++back)
        addLog(daysAgo(back), 400);
    auto view = openView();
    const auto *badge = view->findChild<StreakBadge *>();
    EXPECT_EQ(badge->text(), QStringLiteral("🔥 5 day streak"));
    EXPECT_TRUE(badge->isPulsing());
    const std::vector<QAbstractAnimation *> running = runningAnimations(*view);
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(running.empty());
    for (const QAbstractAnimation *animation : running) {
        EXPECT_GT(animation->totalDuration(), 0); // -1 would run for ever
        EXPECT_LE(animation->totalDuration(), 1000);
    }
    EXPECT_TRUE(view->leave());
    view->hide();
    EXPECT_TRUE(runningAnimations(*view).empty());
    // show() alone brings the pulse back; enter() is not called again.
    view->show();
    EXPECT_TRUE(badge->isPulsing()); // once more on coming back
}

TEST_F(ProgressViewShown, TheFocusTextIsKeptAndOfferedAsANoteWhenCleared)
{
    m_currentBook.setId(book);
    {
        auto view = openView();
        view->setFocusMode(true);
        auto *area = view->findChild<QPlainTextEdit *>(QStringLiteral("focusText"));
        // The angle brackets are there for the note check further down, where they must come out
        // escaped.
        area->insertPlainText(QStringLiteral("雲海 <a>"));
        QTest::keyClick(area, Qt::Key_Return);
        QTest::keyClicks(area, QStringLiteral("second"));
    } // the window closes
    // Nothing was saved by hand before the first view went away, so the text found below was
    // stored by the view itself.
    addBook(QStringLiteral("b2"), QStringLiteral("Other"));
    auto view = openView();
    auto *area = view->findChild<QPlainTextEdit *>(QStringLiteral("focusText"));
    EXPECT_EQ(area->toPlainText(), QStringLiteral("雲海 <a>\nsecond"));
    m_currentBook.setId(QStringLiteral("b2"));
    EXPECT_EQ(area->toPlainText(), QString()); // each book its own
    m_currentBook.setId(book);
    EXPECT_EQ(area->toPlainText(), QStringLiteral("雲海 <a>\nsecond"));

    QSignalSpy offers(&m_toasts, &ToastCenter::actionToastRequested);
    area->selectAll();
    QTest::keyClick(area, Qt::Key_Delete);
    // Clearing offers an action instead of writing a note at once. Of the signal's arguments, 0 is
    // the message, 3 the button text and 4 the id that runAction() takes.
    ASSERT_EQ(offers.size(), 1);
    EXPECT_EQ(offers.at(0).at(0).toString(), QStringLiteral("Focus writing cleared."));
    EXPECT_EQ(offers.at(0).at(3).toString(), QStringLiteral("Save as note"));
    EXPECT_TRUE(m_db.where(Tables::notes, QStringLiteral("bookId"), "b1").empty());
    m_toasts.runAction(offers.at(0).at(4).toULongLong());
    const std::vector<Record> notes = m_db.where(Tables::notes, QStringLiteral("bookId"), "b1");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(textField(notes.front(), "title"), QStringLiteral("Focus writing Mar 05, 2026"));
    // Each line becomes a paragraph, and the typed markup is kept as text.
    EXPECT_EQ(textField(notes.front(), "content"), QStringLiteral("<p>雲海 &lt;a&gt;</p><p>second</p>"));
    view.reset();
    // The note does not bring the cleared text back. The temporary view lives to the end of this
    // statement, so the widget can still be read.
    EXPECT_EQ(openView()->findChild<QPlainTextEdit *>(QStringLiteral("focusText"))->toPlainText(), QString());
}

TEST_F(ProgressViewShown, AnEndedPeriodPlaysTheShippedSoundWhenTheSwitchIsOn)
{
    QFile sound(QStringLiteral(":/sounds/period-end.wav"));
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sound.read(12).startsWith("RIFF"));
    m_currentBook.setId(book);
    auto view = openView();
    // 1500 seconds cover a focus period and also the 300 second break that the second call runs.
    auto endPeriod = [&] {
        view->session().timer().start();
        Clock::setFixedNow(Clock::nowUtc().addSecs(1500));
        view->session().timer().tick();
    };
    ASSERT_TRUE(view->session().setSound(false).ok());
    endPeriod();
    // The effect is not created until a sound is due, so with the switch off there is none to
    // find.
    EXPECT_EQ(view->findChild<QSoundEffect *>(), nullptr);
    ASSERT_TRUE(view->session().setSound(true).ok());
    endPeriod(); // silent without an audio device, and nothing else happens
    const auto *effect = view->findChild<QSoundEffect *>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->source(), PeriodChime::sound);
}

TEST_F(ProgressViewShown, ManyDeadlinesAreRowsOfOneListNotWidgetsEach)
{
    m_currentBook.setId(book);
    const auto view = openView();
    const qsizetype widgetsBefore = view->findChildren<QWidget *>().size();
    // These ids have no stored book, hence the fallback title below. The deadlines run from today
    // to 299 days ahead, so a list in date order keeps row 299 for the last.
    for (int i = 0; i < 300; ++i)
        addProject(QStringLiteral("book-%1").arg(i), daysAgo(-i), 1000);
    ASSERT_TRUE(waitFor([&] { return deadlineList(*view).model()->rowCount() == 300; }));
    // A few extra widgets are tolerated; even one for each row would add 300.
    EXPECT_LE(view->findChildren<QWidget *>().size(), widgetsBefore + 4);
    EXPECT_EQ(deadlineText(*view, 299, DeadlineModel::TitleRole), QStringLiteral("Untitled project"));
}

TEST_F(ProgressViewShown, ChartsOpenedWithTheViewDrawOneSetOfAxisLabels)
{
    m_currentBook.setId(book);
    addLog(today, 900);
    // As when the program starts on this view: figures arrive before the charts were ever laid out.
    ProgressView view(*m_workspace);
    // openView() shows before it enters, so it cannot be used here: the charts must get figures, a
    // palette and a size before their first layout. Axes built again without removing the old ones
    // would draw a label twice.
    view.enter({QStringLiteral("progress"), {}});
    addLog(daysAgo(1), 300);
    QPalette dark = view.palette(); // the theme comes in while the window is being set up
    dark.setColor(QPalette::WindowText, Qt::white);
    view.setPalette(dark);
    view.resize(1100, 900);
    view.show();
    addLog(daysAgo(2), 200);
    // Today, yesterday and the day before make 3, so this waits until all three logs have arrived.
    ASSERT_TRUE(waitFor([&] { return view.session().figures().currentStreak == 3; }));
    QTest::qWait(50);
    EXPECT_EQ(labelsDrawn(view, "weekChart", QStringLiteral("3/5")), 1);
    EXPECT_EQ(labelsDrawn(view, "monthChart", QStringLiteral("3/5")), 1);
}

// Five-digit days in the view as wide as a 1,200 px window leaves it: the cells wrap into rows
// wide enough for their numbers.
TEST_F(ProgressViewShown, FiveDigitStreakDaysFitTheirCells)
{
    m_currentBook.setId(book);
    // The last round gives the highest figure, 12345 + 13 = 12358, which is the number measured
    // below.
    for (int back = 0; back < 14; ++back)
        addLog(daysAgo(back), 12345 + back);
    ProgressView view(*m_workspace);
    view.enter({QStringLiteral("progress"), {}});
    view.resize(950, 900);
    view.show();
    ASSERT_TRUE(waitFor([&] { return view.session().figures().currentStreak == 14; }));
    QTest::qWait(50);
    const auto *cells = view.findChild<QWidget *>(QStringLiteral("streakCells"));
    ASSERT_NE(cells, nullptr);
    QFont small = cells->font();
    small.setPixelSize(11);
    const int needed = QFontMetrics(small).horizontalAdvance(QLocale().toString(12358));
    // Undoes the height of n rows of 58 pixels with gaps of 6, which is 64n - 6: a height of 122
    // gives 128 / 64 = 2 rows.
    const int rows = (cells->height() + 6) / 64;
    ASSERT_GE(rows, 1);
    // Rounds up: 14 days in 2 rows give 7 columns, and in 3 rows 5. Six pixels per gap are then
    // taken off before the width is shared out.
    const int columns = (14 + rows - 1) / rows;
    EXPECT_GE((cells->width() - 6 * (columns - 1)) / columns, needed) << rows << " rows";
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(view.grab().save(QDir(folder).filePath(QStringLiteral("streak-five-digits.png"))));
    }
}

} // namespace tessaly::test
