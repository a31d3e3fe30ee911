/*
 * Creates the actions of three menus and adds each to both its menu and the window. The
 * constructor builds them without text, then retranslate() fills in titles and labels; it can be
 * called again after a language change. Nothing here connects an action to work: callers do that
 * through the public pointers.
 */
#include "app/ui/framemenus.h"

#include "app/i18n.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace tessaly {

namespace {

// The key is the last part of a translation key: "quit" looks up "frame.menu.quit".
void setText(QAction *action, const char *key)
{
    action->setText(translate(QStringLiteral("frame.menu.") + QLatin1String(key)));
}

} // namespace

// The bar owns the menus, this object owns the actions and the window owns this object, so nothing
// needs deleting by hand.
FrameMenus::FrameMenus(QMenuBar *bar, QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_file(bar->addMenu(QString()))
    , m_view(bar->addMenu(QString()))
    , m_help(bar->addMenu(QString()))
{
    // Other parts of the program add their file commands to the menu of this name.
    m_file->setObjectName(QStringLiteral("fileMenu"));
    exportBackup = add(m_file);
    exportLibrary = add(m_file);
    m_file->addSeparator();
    restoreBackup = add(m_file);
    m_file->addSeparator();
    quit = add(m_file, QKeySequence(Qt::CTRL | Qt::Key_Q)); // ⌘Q where Ctrl is Command
    // On macOS the role moves the action to the application menu. Setting it explicitly keeps that
    // independent of the translated text, which Qt would otherwise use to guess.
    quit->setMenuRole(QAction::QuitRole);

    // An action group is exclusive by default, so checking one layout unchecks the other.
    auto *layouts = new QActionGroup(this);
    classic = add(m_view);
    preview = add(m_view);
    for (QAction *action : {classic, preview}) {
        action->setCheckable(true);
        layouts->addAction(action);
    }
    classic->setChecked(true);
    m_view->addSeparator();
    toggleSidebar = add(m_view, QKeySequence(Qt::CTRL | Qt::Key_B));
    reminders = add(m_view, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    fullScreen = add(m_view, QKeySequence(Qt::Key_F11));
    fullScreen->setCheckable(true);

    shortcuts = add(m_help, QKeySequence::HelpContents);
    about = add(m_help);
    about->setMenuRole(QAction::AboutRole);
    retranslate();
}

QAction *FrameMenus::add(QMenu *menu, const QKeySequence &keys)
{
    auto *action = new QAction(this);
    if (!keys.isEmpty())
        action->setShortcut(keys);
    menu->addAction(action);
    m_window->addAction(action);
    return action;
}

void FrameMenus::retranslate()
{
    m_file->setTitle(translate(QStringLiteral("frame.menu.file")));
    m_view->setTitle(translate(QStringLiteral("frame.menu.view")));
    m_help->setTitle(translate(QStringLiteral("frame.menu.help")));
    setText(exportBackup, "exportBackup");
    setText(exportLibrary, "exportLibrary");
    setText(restoreBackup, "restoreBackup");
    setText(quit, "quit");
    setText(classic, "classic");
    setText(preview, "preview");
    setText(toggleSidebar, "toggleSidebar");
    setText(reminders, "reminders");
    setText(fullScreen, "fullScreen");
    setText(shortcuts, "shortcuts");
    setText(about, "about");
}

} // namespace tessaly
