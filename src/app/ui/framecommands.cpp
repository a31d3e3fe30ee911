/*
 * Builds the window's command tables, where a command joins an id, a text key and its keys to a
 * function that runs it and, for some, a test of whether it is enabled. These functions look up
 * the current page, the focus or the book when they are called, so a table stays right as those
 * change. They refer to the window and the workspace without owning them, so both have to outlive
 * the tables.
 */
#include "app/ui/framecommands.h"

#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/framestate.h"
#include "app/ui/featureview.h"
#include "app/ui/focusededit.h"
#include "app/ui/helpdialogs.h"
#include "app/ui/mainwindow.h"
#include "app/viewtable.h"
#include "app/workspace.h"

namespace tessaly {

namespace {

// The text key follows from the id: "save" gives "frame.menu.save".
QString menuText(const char *key)
{
    return QStringLiteral("frame.menu.") + QLatin1String(key);
}

// Sets no enabled test, so it suits commands that do not depend on the page, the focus or the
// book.
Command plain(const char *id, QList<QKeySequence> keys, std::function<void()> run)
{
    return {QLatin1String(id), menuText(id), std::move(keys), std::move(run)};
}

// Null when the window has no current page or the page gives no table, so callers test the result
// before using it.
const CommandTable *viewCommands(const MainWindow &window)
{
    const FeatureView *page = window.currentPage();
    return page == nullptr ? nullptr : page->commands();
}

// A command the current view carries out, when it has one of that id.
Command ofTheView(const char *id, QKeySequence keys, const MainWindow &window)
{
    const QString viewId = QLatin1String(id);
    // Both functions below copy this pointer and ask the window for its page on each call.
    // Capturing the page instead would tie the command to the view shown while the table was
    // built.
    const MainWindow *shown = &window;
    return {viewId,
            menuText(id),
            {keys},
            [shown, viewId] {
                if (const CommandTable *commands = viewCommands(*shown))
                    commands->run(viewId);
            },
            [shown, viewId] {
                const CommandTable *commands = viewCommands(*shown);
                // The view's table must have the command and have it enabled; a view without
                // "replace" leaves Replace disabled.
                const Command *command = commands == nullptr ? nullptr : commands->find(viewId);
                return command != nullptr && command->isEnabled();
            }};
}

// The test and the action get the same operation, so the command is enabled just when FocusedEdit
// would act on the focus.
Command onTheFocus(const char *id, QList<QKeySequence> keys, FocusedEdit::Operation operation)
{
    return {QLatin1String(id), menuText(id), std::move(keys), [operation] { FocusedEdit::run(operation); },
            [operation] { return FocusedEdit::can(operation); }};
}

void addFileCommands(CommandTable &table, MainWindow &window, Workspace &workspace)
{
    table.add({QStringLiteral("newChapter"),
               menuText("newChapter"),
               {QKeySequence(Qt::CTRL | Qt::Key_N)},
               [&window, &workspace] {
                   // Opening the chapters view comes first, and the current view is then checked,
                   // because the request for a new chapter must go out only if that view is really
                   // the one shown.
                   window.openView(ViewRequest{ViewTable::chapters, {}});
                   if (window.currentViewKey() == ViewTable::chapters)
                       Q_EMIT workspace.events.addChapterRequested();
               },
               [&workspace] { return workspace.currentBook.id().has_value(); }});
    table.add(ofTheView("save", QKeySequence(Qt::CTRL | Qt::Key_S), window));
    // The three commands below each keep a copy of this function, so they do not depend on the
    // local variable. They do no exporting or restoring here; the argument tells the settings view
    // which task was asked for.
    const auto openSettings = [&window](const QString &argument) {
        window.openView(ViewRequest{ViewTable::settings, argument});
    };
    table.add(plain("exportBackup", {}, [openSettings] { openSettings(ViewRequest::exportBackup); }));
    table.add(plain("exportLibrary", {}, [openSettings] { openSettings(ViewRequest::exportLibrary); }));
    table.add(plain("restoreBackup", {}, [openSettings] { openSettings(ViewRequest::restoreBackup); }));
    // Closing the window, rather than ending the application directly, lets the window's close
    // event be handled first.
    table.add(plain("quit", {QKeySequence(Qt::CTRL | Qt::Key_Q)}, [&window] { window.close(); }));
}

void addEditCommands(CommandTable &table, const MainWindow &window)
{
    using Operation = FocusedEdit::Operation;
    table.add(onTheFocus("undo", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, Operation::Undo));
    table.add(onTheFocus("redo",
                         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                         Operation::Redo));
    table.add(onTheFocus("cut", {QKeySequence(Qt::CTRL | Qt::Key_X)}, Operation::Cut));
    table.add(onTheFocus("copy", {QKeySequence(Qt::CTRL | Qt::Key_C)}, Operation::Copy));
    table.add(onTheFocus("paste", {QKeySequence(Qt::CTRL | Qt::Key_V)}, Operation::Paste));
    table.add(ofTheView("find", QKeySequence(Qt::CTRL | Qt::Key_F), window));
    table.add(ofTheView("replace", QKeySequence(Qt::CTRL | Qt::Key_H), window));
}

void addViewAndHelpCommands(CommandTable &table, MainWindow &window)
{
    // These two set the arrangement outright instead of toggling it, so choosing the one already
    // shown asks for no other.
    table.add(plain("classic", {}, [&window] { window.setAlternative(false); }));
    table.add(plain("preview", {}, [&window] { window.setAlternative(true); }));
    // Ctrl+B is bold in the editor.
    table.add(plain("toggleSidebar", {QKeySequence(Qt::CTRL | Qt::Key_Backslash)},
                    [&window] { window.state().setSidebarCollapsed(!window.state().sidebarCollapsed()); }));
    // Ctrl+Shift+R aligns right in the editor.
    table.add(plain("reminders", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)},
                    [&window] { window.showReminders(); }));
    table.add(plain("fullScreen", {QKeySequence(Qt::Key_F11)},
                    [&window] { window.setFullScreenWriting(!window.isFullScreenWriting()); }));
    // The tables to list are asked for when the command runs, not when it is built.
    table.add(plain("shortcuts", {QKeySequence(Qt::Key_F1)},
                    [&window] { HelpDialogs::openShortcuts(&window, window.activeCommands()); }));
    table.add(plain("about", {}, [&window] { HelpDialogs::openAbout(&window); }));
}

} // namespace

CommandTable FrameCommands::menus(MainWindow &window, Workspace &workspace)
{
    // windowKeys() uses the same title key, so the shortcuts dialog lists both tables under one
    // heading when they follow each other.
    CommandTable table(QStringLiteral("frame.shortcuts.window"));
    addFileCommands(table, window, workspace);
    addEditCommands(table, window);
    addViewAndHelpCommands(table, window);
    return table;
}

CommandTable FrameCommands::windowKeys(MainWindow &window)
{
    CommandTable table(QStringLiteral("frame.shortcuts.window"));
    // Sets full-screen writing to false where F11 toggles it, so Escape cannot turn it on; outside
    // that mode the command is disabled.
    table.add({QStringLiteral("leaveFullScreen"),
               QStringLiteral("frame.shortcuts.leaveFullScreen"),
               {QKeySequence(Qt::Key_Escape)},
               [&window] { window.setFullScreenWriting(false); },
               [&window] { return window.isFullScreenWriting(); }});
    return table;
}

} // namespace tessaly
