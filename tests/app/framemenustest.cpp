/*
 * Tests the menu bar and the window behaviour tied to it. Commands are fetched by id and triggered
 * as a click would, and the tests then look at the effect: a view opened with the right argument,
 * a dialog, a changed text field or a closed window. The Edit commands depend on the focused
 * widget, so their test refreshes the enabled states before each run. The rest covers restored
 * geometry, full screen, and a sidebar that survives resizing.
 */
#include "fakeview.h"
#include "frametestsupport.h"

#include "app/ui/framemenus.h"
#include "app/ui/modaldialog.h"
#include "app/viewtable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

namespace tessaly::test {
namespace {

// Adds helpers that build a window with a fake settings page and read the menus as plain text.
class FrameMenusTest : public MainWindowTest
{
protected:
    // A window whose settings page records what it is asked to open.
    std::unique_ptr<MainWindow> windowWithSettings()
    {
        ViewRegistry views;
        // m_settings stays null until the window has this view built, so a test has to check it
        // before use.
        views.add(ViewTable::settings, [this](Workspace &, QWidget *parent) {
            m_settings = new FakeView(parent);
            return m_settings;
        });
        return makeWindow(std::move(views));
    }
    // Lists a menu's texts in order with a bar for each separator, so a comparison covers the
    // grouping as well as the entries.
    static QStringList entries(const QMenu *menu)
    {
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
        return texts;
    }
    // The title must include its ampersand mnemonic, as in "&File". Returns null when no menu
    // matches.
    static QMenu *menuTitled(MainWindow &window, const QString &title)
    {
        for (QAction *action : window.menuBar()->actions()) {
            if (action->text() == title)
                return action->menu();
        }
        return nullptr;
    }

    FakeView *m_settings = nullptr;
};

TEST_F(FrameMenusTest, FileAndHelpMenusRunTheirCommands)
{
    auto window = windowWithSettings();
    window->show();
    QMenu *file = menuTitled(*window, QStringLiteral("&File"));
    QMenu *help = menuTitled(*window, QStringLiteral("&Help"));
    ASSERT_TRUE(file && help);
    EXPECT_EQ(entries(file), (QStringList{QStringLiteral("New chapter"), QStringLiteral("Save"),
                                          QStringLiteral("|"), QStringLiteral("Export full backup…"),
                                          QStringLiteral("Export library as Markdown…"), QStringLiteral("|"),
                                          QStringLiteral("Restore from backup file…"), QStringLiteral("|"),
                                          QStringLiteral("Quit")}));
    EXPECT_EQ(entries(help),
              (QStringList{QStringLiteral("Keyboard shortcuts"), QStringLiteral("About Tessaly")}));
    EXPECT_EQ(window->menus().action(QStringLiteral("quit"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    // The menu does not export anything itself. It opens the settings page with a request that
    // names the export, so the argument is what gets checked.
    window->menus().action(QStringLiteral("exportLibrary"))->trigger();
    ASSERT_TRUE(m_settings);
    EXPECT_EQ(window->currentViewKey(), ViewTable::settings);
    EXPECT_EQ(m_settings->entered.last(), (ViewRequest{ViewTable::settings, ViewRequest::exportLibrary}));

    window->menus().action(QStringLiteral("about"))->trigger();
    auto *about = window->findChild<ModalDialog *>();
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    // The dialog is put away before the quit command is tried on its window.
    about->reject();

    window->menus().action(QStringLiteral("quit"))->trigger();
    EXPECT_FALSE(window->isVisible());
}

// The Edit menu works on whichever field has the focus; a view without find or save leaves those
// commands off.
TEST_F(FrameMenusTest, EditMenuActsOnTheFocusedField)
{
    // The factory fills both pointers when the view is built, so they are of use only after
    // makeWindow().
    QLineEdit *field = nullptr;
    QToolButton *button = nullptr;
    ViewRegistry views;
    views.add(ViewTable::settings, [&](Workspace &, QWidget *parent) {
        auto *view = new FakeView(parent);
        field = new QLineEdit(view);
        button = new QToolButton(view);
        button->move(0, 40);
        return view;
    });
    // Makes the window open straight on the page that holds the field.
    m_preferences->write(PreferenceKeys::module, ViewTable::settings);
    auto window = makeWindow(std::move(views));
    window->show();
    // Keyboard focus needs an active window, and the Edit commands act on the focused field.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QMenu *edit = menuTitled(*window, QStringLiteral("&Edit"));
    ASSERT_TRUE(edit && field);
    EXPECT_EQ(entries(edit),
              (QStringList{QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("|"),
                           QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"),
                           QStringLiteral("|"), QStringLiteral("Find…"), QStringLiteral("Replace…")}));
    // Refreshes first, because the right state depends on where the focus is now. A disabled
    // command is not triggered. The result is read after the trigger, without another refresh.
    const auto run = [&window](const char *id) {
        window->menus().refreshEnabled();
        QAction *action = window->menus().action(QLatin1String(id));
        if (action->isEnabled())
            action->trigger();
        return action->isEnabled();
    };

    field->setFocus();
    // The text goes from "draft" to empty with the cut, then to "draftdraft" after two pastes.
    // Undo takes back the last paste alone, and redo brings it back.
    QTest::keyClicks(field, QStringLiteral("draft"));
    field->selectAll();
    EXPECT_TRUE(run("cut"));
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("draft"));
    EXPECT_TRUE(run("paste"));
    EXPECT_TRUE(run("paste"));
    EXPECT_EQ(field->text(), QStringLiteral("draftdraft"));
    EXPECT_TRUE(run("undo"));
    EXPECT_EQ(field->text(), QStringLiteral("draft"));
    EXPECT_TRUE(run("redo"));
    EXPECT_EQ(field->text(), QStringLiteral("draftdraft"));
    for (const char *id : {"find", "replace", "save"})
        EXPECT_FALSE(run(id)) << id;

    // With the focus on a button there is no text to act on, so the editing commands must go off
    // although the field still exists.
    button->setFocus();
    for (const char *id : {"undo", "cut", "copy", "paste"})
        EXPECT_FALSE(run(id)) << id << " without a text field";
    // Copying leaves the text as it is, so it stays on for a read-only field while pasting goes
    // off.
    field->setReadOnly(true);
    field->setFocus();
    EXPECT_TRUE(run("copy"));
    EXPECT_FALSE(run("paste")) << "a read-only field is not changed";
}

TEST_F(FrameMenusTest, TheWindowComesBackWhereItWasLeft)
{
    // Small enough for the test screen, so nothing is moved back onto it.
    const WindowConfiguration small{QStringLiteral("main"), QStringLiteral("Tessaly"), QSize(500, 400),
                                    QSize(300, 200)};
    {
        // The first window lives in a block of its own, so it is closed and destroyed before the
        // second one is built.
        MainWindow window(small, workspace(), {});
        window.show();
        // Differs from the configured 500 by 400, so the second window can match it only by using
        // what the first one left behind.
        window.setGeometry(40, 50, 610, 470);
        ASSERT_TRUE(window.close());
    }
    MainWindow window(small, workspace(), {});
    EXPECT_EQ(window.size(), QSize(610, 470));
    EXPECT_EQ(window.geometry().topLeft(), QPoint(40, 50));
}

// Enters full screen by the menu command and leaves it by the Escape key, so both ways have to
// keep the window, the sidebar and the menu in step.
TEST_F(FrameMenusTest, FullScreenShowsTheViewAloneUntilEscape)
{
    auto window = makeWindow();
    window->show();
    QWidget *sidebar = window->findChild<QWidget *>(QStringLiteral("sidebar"));
    ASSERT_TRUE(sidebar);
    window->menus().action(QStringLiteral("fullScreen"))->trigger();
    EXPECT_TRUE(window->isFullScreenWriting());
    EXPECT_FALSE(sidebar->isVisible());
    EXPECT_FALSE(window->menuBar()->isVisible());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isFullScreenWriting());
    EXPECT_TRUE(sidebar->isVisible());
    // Escape does not go through the menu action, yet the tick of the action must follow.
    EXPECT_FALSE(window->menus().action(QStringLiteral("fullScreen"))->isChecked());
}

// Only crossing the narrow width changes the sidebar; other resizes keep its buttons and the focus.
TEST_F(FrameMenusTest, ResizingKeepsTheSidebarAndItsFocus)
{
    auto window = makeWindow();
    window->show();
    QApplication::setActiveWindow(window.get());
    QToolButton *library = navButton(*window, ViewTable::library);
    ASSERT_TRUE(library);
    library->setFocus();
    // Large enough to stay on the wide side, so the sidebar has no reason to change.
    window->resize(1320, 860);
    QApplication::processEvents();
    // Compares addresses: a sidebar built anew would hold another button for the same key, and the
    // focus would be lost with the old one.
    EXPECT_EQ(navButton(*window, ViewTable::library), library);
    EXPECT_TRUE(library->hasFocus());
}

} // namespace
} // namespace tessaly::test
