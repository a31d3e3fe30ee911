/*
 * Tests the parts of the frame a user touches: text fields fed by an input method, the modal
 * dialog, the header, navigation, reminders, the loading screen and toasts. The first tests need
 * no more than the widget itself. The others build a whole MainWindow, act on it through a button,
 * a stored preference or an application event, and then read the outcome from its widgets, signals
 * or stored values. Several prepare storage before the window is made, because the window reads it
 * while starting.
 */
#include "fakeview.h"
#include "frametestsupport.h"

#include "app/framestate.h"
#include "app/loadingscreenplan.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/committedtextedit.h"
#include "app/ui/mainwindow.h"
#include "app/ui/modaldialog.h"
#include "app/ui/viewregistry.h"
#include "app/viewtable.h"
#include "store/recorddefaults.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace tessaly::test {
namespace {

// Runs the same checks on both field types. A type fits if it can be built without arguments and
// has a committedTextChanged signal whose first argument is the text.
template <typename Field> void expectOnlyCommittedTextReported()
{
    Field field;
    QSignalSpy spy(&field, &Field::committedTextChanged);
    // Carries only preedit text, the unfinished letters an input method shows while composing.
    // They are not part of the field's text yet, so nothing may be reported.
    QInputMethodEvent composing(QStringLiteral("zhong"), {});
    QApplication::sendEvent(&field, &composing);
    QInputMethodEvent composingMore(QStringLiteral("zhongwen"), {});
    QApplication::sendEvent(&field, &composingMore);
    EXPECT_EQ(spy.count(), 0);

    QInputMethodEvent commit;
    // Ends the composition: the two characters replace the preedit letters and give exactly one
    // report.
    commit.setCommitString(QStringLiteral("中文"));
    QApplication::sendEvent(&field, &commit);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("中文"));

    // Each key commits a character by itself, so two more reports make 3. A report carries the
    // whole text and not just the new part.
    QTest::keyClicks(&field, QStringLiteral("ab"));
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.last().at(0).toString(), QStringLiteral("中文ab"));
}

TEST(CommittedFieldTest, SingleLineReportsOnlyCommittedText)
{
    expectOnlyCommittedTextReported<CommittedLineEdit>();
}

TEST(CommittedFieldTest, MultiLineReportsOnlyCommittedText)
{
    expectOnlyCommittedTextReported<CommittedTextEdit>();
}

// Opens a new dialog for each way of closing it, and counts rejected() to see that it closed once.
TEST(ModalDialogTest, ClosesOnEscapeOutsideClickAndCloseButton)
{
    QWidget window;
    window.resize(900, 700);
    window.show();
    auto openDialog = [&] {
        auto *dialog = new ModalDialog(&window);
        dialog->setTitle(QStringLiteral("Delete?"));
        dialog->setBody(new QLabel(QStringLiteral("Body")));
        dialog->setFooter(new QPushButton(QStringLiteral("Delete")));
        // A closed dialog deletes itself, so each case needs a fresh dialog and a fresh spy.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // open() returns at once where exec() would block, so the test can send its keys and
        // clicks.
        dialog->open();
        return dialog;
    };
    ModalDialog *dialog = openDialog();
    QSignalSpy escape(dialog, &QDialog::rejected);
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(escape.count(), 1);

    dialog = openDialog();
    QSignalSpy outside(dialog, &QDialog::rejected);
    // The dialog reaches beyond its visible panel, so this point near the corner hits the dialog
    // but misses the panel, which counts as a click outside.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(outside.count(), 1);

    dialog = openDialog();
    QSignalSpy inside(dialog, &QDialog::rejected);
    // A click on the panel must not close the dialog. The same spy then serves the close button,
    // so its count goes from 0 to 1.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->panel()->geometry().center());
    EXPECT_EQ(inside.count(), 0);
    auto *close = dialog->panel()->findChild<QPushButton *>(QStringLiteral("modalClose"));
    ASSERT_TRUE(close);
    close->click();
    EXPECT_EQ(inside.count(), 1);
}

// The tour switches the texts itself; the header's switch and the stored language follow.
TEST_F(MainWindowTest, HeaderFollowsALanguageChosenElsewhere)
{
    auto window = makeWindow();
    // The language is changed behind the window's back, without its own switch. The window has to
    // notice, check the right button and store the choice.
    I18n::instance().setLanguage(QStringLiteral("zh-CN"));
    QToolButton *simplified = nullptr;
    for (auto *button : window->findChildren<QToolButton *>()) {
        // The switch is found by the character it shows.
        if (button->text() == QStringLiteral("简"))
            simplified = button;
    }
    ASSERT_TRUE(simplified);
    EXPECT_TRUE(simplified->isChecked());
    EXPECT_EQ(window->state().language(), QStringLiteral("zh-CN"));
    EXPECT_EQ(m_preferences->read(PreferenceKeys::language), QStringLiteral("zh-CN"));
}

TEST_F(MainWindowTest, StoredLegacyKeyOpensHomeAndNavigationIsStored)
{
    // Written straight into the store and before the window exists, as an earlier run would have
    // left it. Stored values keep their JSON quotes, hence the escaped ones.
    m_preferenceStore->setValue(QStringLiteral("tessaly.module"), QStringLiteral("\"scratchpad\""));
    ViewRegistry views;
    views.add(ViewTable::characters, [](Workspace &, QWidget *parent) {
        auto *view = new FakeView(parent);
        view->setObjectName(QStringLiteral("registeredView"));
        return view;
    });
    auto window = makeWindow(std::move(views));
    EXPECT_EQ(window->currentViewKey(), ViewTable::home);
    // The window does more than fall back to home: it also replaces the old key in the store.
    EXPECT_EQ(m_preferenceStore->value(QStringLiteral("tessaly.module")), QStringLiteral("\"home\""));
    EXPECT_EQ(navButton(*window, ViewTable::inspiration), nullptr);

    QToolButton *characters = navButton(*window, ViewTable::characters);
    ASSERT_TRUE(characters);
    characters->click();
    EXPECT_EQ(window->currentPage()->objectName(), QStringLiteral("registeredView"));
    EXPECT_EQ(m_preferenceStore->value(QStringLiteral("tessaly.module")), QStringLiteral("\"characters\""));

    // No view is registered for this key, yet the request must still mark its navigation button.
    Q_EMIT m_events.viewRequested(ViewRequest{ViewTable::stats, {}});
    EXPECT_TRUE(navButton(*window, ViewTable::stats)->isChecked());
}

// The page pointers are compared, so the alternative layout must show the very same desk widget
// for home and not a second one. Switching the layout off must change the page at once.
TEST_F(MainWindowTest, AlternativeLayoutShowsTheWritingDeskForHome)
{
    auto window = makeWindow();
    window->setAlternative(true);
    window->openView({ViewTable::chapters, {}});
    QWidget *desk = window->currentPage();
    window->openView({ViewTable::home, {}});
    EXPECT_EQ(window->currentPage(), desk);
    window->setAlternative(false);
    EXPECT_NE(window->currentPage(), desk);
}

TEST_F(MainWindowTest, TitleCountsRemindersAndBellPanelClosesOnEscape)
{
    auto window = makeWindow();
    window->show();
    for (const char *id : {"p1", "p2"}) {
        Record platform = RecordDefaults::platform(QStringLiteral("b"));
        platform["id"] = id;
        platform["recurringDays"] = Record{4};
        ASSERT_TRUE(m_db.put(QStringLiteral("platforms"), platform));
    }
    // Records the earlier day for p1 alone. That leaves one reminder for p1 and two for p2, which
    // makes the 3 in the title.
    Record stat = RecordDefaults::platformStat(QStringLiteral("b"), QStringLiteral("p1"));
    stat["date"] = "2026-02-26";
    ASSERT_TRUE(m_db.put(QStringLiteral("platformStats"), stat));
    // p1 and p2 due today, p2 overdue since last Thursday.
    ASSERT_TRUE(waitForValue([&] { return window->windowTitle(); }, QStringLiteral("(3) Tessaly")));

    window->showReminders();
    // The panel is a popup, so Qt can name it as the active one, and none may be left after
    // Escape.
    QWidget *panel = QApplication::activePopupWidget();
    ASSERT_TRUE(panel);
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MainWindowTest, EventsReachTheFrameAndItsHooks)
{
    ViewRegistry views;
    views.add(ViewTable::chapters, [](Workspace &, QWidget *parent) {
        auto *view = new FakeView(parent);
        // The header offers its add button only for a view that asks for it, and the click below
        // needs that button.
        view->addChapter = true;
        return view;
    });
    auto window = makeWindow(std::move(views));
    QSignalSpy onboarding(window.get(), &MainWindow::onboardingRequested);
    QSignalSpy addChapter(&m_events, &AppEvents::addChapterRequested);

    // Takes the loading screen out of the way. Otherwise the tour would wait for it and the count
    // right after startSession() would still be 0.
    LoadingScreenPlan::markSeen(m_session);
    window->startSession(); // first start: the tour is due
    EXPECT_EQ(onboarding.count(), 1);
    Q_EMIT m_events.restartTourRequested();
    EXPECT_EQ(onboarding.count(), 2);

    window->openView({ViewTable::chapters, {}});
    for (auto *button : window->findChildren<QToolButton *>()) {
        if (button->toolTip() == QStringLiteral("Add a chapter"))
            button->click();
    }
    // The click must come out as one signal on the shared events object, where a view can listen
    // for it.
    EXPECT_EQ(addChapter.count(), 1);
}

TEST_F(MainWindowTest, LoadingScreenShowsOncePerSession)
{
    auto window = makeWindow();
    window->show();
    QSignalSpy onboarding(window.get(), &MainWindow::onboardingRequested);
    // Shortens the show for the test: a fade that starts at 30 ms and lasts 10 ends near 40, well
    // before the 200 ms safety limit.
    window->setLoadingScreenTiming({.wordStepMs = 1, .fadeOutAtMs = 30, .fadeOutMs = 10, .safetyMs = 200});
    ASSERT_TRUE(LoadingScreenPlan::isDue(m_session));
    window->startSession();
    EXPECT_EQ(onboarding.count(), 0); // the tour waits for the loading screen
    // The screen marks the session as seen when it has run, and that is what keeps it from showing
    // twice.
    ASSERT_TRUE(waitFor([&] { return !LoadingScreenPlan::isDue(m_session); }));
    EXPECT_EQ(onboarding.count(), 1);
}

TEST_F(MainWindowTest, ToastsShowTheirMarkAndGoAway)
{
    auto window = makeWindow();
    window->show();
    // The short duration lets the toast expire well inside the 2000 ms wait below.
    m_toasts.show(QStringLiteral("Deleted"), ToastKind::Error, 30);
    auto marks = window->findChildren<QLabel *>(QStringLiteral("toastMark"));
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0]->text(), QStringLiteral("✕"));
    // findChildren() also returns hidden labels, so the list becomes empty only when the toast has
    // really been removed.
    ASSERT_TRUE(
        waitFor([&] { return window->findChildren<QLabel *>(QStringLiteral("toastMark")).isEmpty(); }, 2000));
}

} // namespace
} // namespace tessaly::test
