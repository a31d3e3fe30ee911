/*
 * Checks that keys and menu actions reach the right command when the desk sits inside the main
 * window. The fixture supplies an active window with a filled desk; the tests trigger a menu
 * action or send a key to the focused widget, then read the result from the frame state, the
 * desk's session or the find bar. Enabled states depend on the current view and on whether a
 * chapter is open, so they are checked again after each such change.
 */
#include "deskframefixture.h"

#include "app/commandtable.h"
#include "app/framestate.h"
#include "app/i18n.h"
#include "app/ui/framemenus.h"
#include "app/ui/mainwindow.h"
#include "app/ui/modaldialog.h"
#include "writing/desksession.h"
#include "writing/ui/chaptereditor.h"
#include "writing/ui/editortoolbar.h"
#include "writing/ui/findbar.h"
#include "writing/ui/richtextedit.h"
#include "writing/ui/writingdeskview.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace tessaly::test {
namespace {

// The desk's commands and the window's together, as the author reaches them.
class DeskCommandsTest : public DeskFrameTest
{
protected:
    // Each row of the open shortcut help, column after column: its keys, a tab, what they do.
    static QStringList helpRows(const ModalDialog &help)
    {
        QStringList rows;
        for (const QGridLayout *grid : help.findChildren<QGridLayout *>()) {
            // Starts at row 1, so whatever a grid holds in row 0 is left out of the result.
            for (int row = 1; row < grid->rowCount(); ++row) {
                QLayoutItem *keys = grid->itemAtPosition(row, 0);
                QLayoutItem *text = grid->itemAtPosition(row, 1);
                // A grid can count rows that have no item in one of these columns; those are
                // skipped. Where both exist they must be labels, as the casts are not checked.
                if (keys != nullptr && text != nullptr)
                    rows << qobject_cast<QLabel *>(keys->widget())->text() + QLatin1Char('\t') +
                                qobject_cast<QLabel *>(text->widget())->text();
            }
        }
        return rows;
    }
};

TEST_F(DeskCommandsTest, NoKeyIsGivenTwiceAndTheHelpListsEveryCommandWithKeys)
{
    const QList<const CommandTable *> tables = m_window->activeCommands();
    ASSERT_EQ(tables.size(), 3) << "the window's menus, its own keys and the desk's";
    QStringList shared;
    for (const QKeySequence &keys : CommandTable::sharedKeys(tables))
        shared << keys.toString();
    EXPECT_TRUE(shared.isEmpty()) << "given twice: " << shared.join(QStringLiteral(", ")).toStdString();
    // The actions that exist, not only those of the tables: nothing else took a key of theirs.
    QHash<QKeySequence, QString> owners;
    for (const QAction *action : m_window->findChildren<QAction *>()) {
        // Looks at every shortcut of an action, so a clash on a second key is found as well.
        for (const QKeySequence &keys : action->shortcuts()) {
            EXPECT_FALSE(owners.contains(keys))
                << keys.toString().toStdString() << ": " << action->text().toStdString() << " and "
                << owners.value(keys).toStdString();
            // Inserting replaces the earlier owner, so if three actions share a key, the third is
            // reported against the second.
            owners.insert(keys, action->text());
        }
    }
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh-CN")}) {
        // The language is set before the expected rows are built, because command.text() is read
        // in the loop below and has to match the language of the help.
        m_window->state().setLanguage(language);
        QStringList expected;
        for (const CommandTable *table : tables) {
            for (const Command &command : table->commands()) {
                // Commands without keys have no row, and one with several keys is listed by its
                // first. The rows are compared as a list, so the help must also keep the order of
                // the tables.
                if (!command.keys.isEmpty())
                    expected << command.keys.first().toString(QKeySequence::NativeText) + QLatin1Char('\t') +
                                    command.text();
            }
        }
        m_window->menus().action(QStringLiteral("shortcuts"))->trigger();
        auto *help = m_window->findChild<ModalDialog *>();
        ASSERT_TRUE(help);
        EXPECT_EQ(helpRows(*help), expected) << language.toStdString();
        EXPECT_TRUE(expected.contains(QStringLiteral("Ctrl+B\t") +
                                      translate(QStringLiteral("writingDesk.toolbar.bold"))));
        // Deleted at once so that findChild in the next round finds the new dialog and not this
        // one.
        delete help;
    }
}

// Keys that two parts of the window once both claimed now reach one command each.
TEST_F(DeskCommandsTest, KeysReachTheirCommandThroughTheWindow)
{
    edit()->setFocus();
    edit()->moveCursor(QTextCursor::End);
    // Remembered so that Ctrl+B can be shown to leave the sidebar alone and Ctrl+Backslash to
    // toggle it, whichever state it starts in.
    const bool collapsed = m_window->state().sidebarCollapsed();
    // Nothing is selected, so this only sets the format for what is typed next: the "!" alone
    // becomes strong.
    QTest::keyClick(edit(), Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(edit(), QStringLiteral("!"));
    EXPECT_TRUE(desk()->editor()->html().contains(QStringLiteral("<strong>!</strong>"))) << "Ctrl+B is bold";
    EXPECT_EQ(m_window->state().sidebarCollapsed(), collapsed);
    QTest::keyClick(edit(), Qt::Key_Backslash, Qt::ControlModifier);
    EXPECT_NE(m_window->state().sidebarCollapsed(), collapsed);

    edit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit(), QStringLiteral(" typed"));
    QTest::keyClick(edit(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(textField(chapter(desk()->session().selectedId().value_or(QString())), "content")
                    .contains(QStringLiteral("typed")))
        << "Ctrl+S is File, Save, which stores the chapter";

    QTest::keyClick(edit(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(desk()->findBar()->isVisible());
    EXPECT_FALSE(desk()->findBar()->isReplacing());
    // Sent to the find field, not the editor: the key must work from inside the open bar and turn
    // it from finding to replacing.
    QTest::keyClick(desk()->findBar()->field(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(desk()->findBar()->isReplacing());

    QStringList buttons;
    for (const QToolButton *button : desk()->editor()->toolbar()->findChildren<QToolButton *>())
        buttons << button->text();
    // The toolbar shows a shortcut in the platform's own notation, so the Mac sign may appear only
    // on macOS.
    EXPECT_TRUE(buttons.contains(QKeySequence(Qt::CTRL | Qt::Key_P).toString(QKeySequence::NativeText)));
#ifndef Q_OS_MACOS
    EXPECT_FALSE(buttons.contains(QStringLiteral("⌘P")));
#endif
}

TEST_F(DeskCommandsTest, NewChapterFromAnotherViewOpensTheDeskOnANewChapter)
{
    const size_t before = desk()->session().chapters().size();
    m_window->openView(ViewRequest{QStringLiteral("home"), {}});
    QAction *newChapter = m_window->menus().action(QStringLiteral("newChapter"));
    // The states are read right after the view changes, without a turn of the event loop, so they
    // are refreshed by hand.
    m_window->menus().refreshEnabled();
    ASSERT_TRUE(newChapter->isEnabled());
    EXPECT_FALSE(m_window->menus().action(QStringLiteral("save"))->isEnabled()) << "home has nothing to save";
    newChapter->trigger();
    EXPECT_EQ(m_window->currentViewKey(), QStringLiteral("chapters"));
    EXPECT_EQ(desk()->session().chapters().size(), before + 1);
    EXPECT_TRUE(m_window->menus().action(QStringLiteral("save"))->isEnabled());
}

// Without a chapter open there is nothing to find in; the menu follows the desk as it changes.
TEST_F(DeskCommandsTest, FindIsOfferedWhileAChapterIsOpen)
{
    QAction *find = m_window->menus().action(QStringLiteral("find"));
    EXPECT_TRUE(find->isEnabled());
    // A newly built book becomes the current one, which leaves the desk with no chapter open.
    m_currentBook.setId(m_build.book());
    // The menu catches up through the event loop, so pending events are run before its state is
    // read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(find->isEnabled());
    m_window->menus().action(QStringLiteral("newChapter"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(find->isEnabled());
    find->trigger();
    EXPECT_TRUE(desk()->findBar()->isVisible());
}

} // namespace
} // namespace tessaly::test
