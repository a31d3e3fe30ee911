/*
 * Fills a menu bar from lists of command ids, taking the action for each id from CommandActions.
 * One function refreshes the enabled states, and it runs whenever the focus moves within the
 * application or one of these menus is about to open. Titles and command texts are set apart from
 * that by retranslate(), which the constructor runs once the menus exist.
 */
#include "app/ui/framemenus.h"

#include "app/i18n.h"
#include "app/ui/commandactions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace tessaly {

FrameMenus::FrameMenus(const CommandTable &commands, QMenuBar *bar, QWidget *window)
    : QObject(window)
    , m_actions(new CommandActions(commands, window))
{
    m_file = addMenu(bar, {QStringLiteral("newChapter"),
                           QStringLiteral("save"),
                           {},
                           QStringLiteral("exportBackup"),
                           QStringLiteral("exportLibrary"),
                           {},
                           QStringLiteral("restoreBackup"),
                           {},
                           QStringLiteral("quit")});
    // Other parts of the program add their file commands to the menu of this name.
    m_file->setObjectName(QStringLiteral("fileMenu"));
    m_edit = addMenu(bar, {QStringLiteral("undo"),
                           QStringLiteral("redo"),
                           {},
                           QStringLiteral("cut"),
                           QStringLiteral("copy"),
                           QStringLiteral("paste"),
                           {},
                           QStringLiteral("find"),
                           QStringLiteral("replace")});
    m_view = addMenu(bar, {QStringLiteral("classic"),
                           QStringLiteral("preview"),
                           {},
                           QStringLiteral("toggleSidebar"),
                           QStringLiteral("reminders"),
                           QStringLiteral("fullScreen")});
    m_help = addMenu(bar, {QStringLiteral("shortcuts"), QStringLiteral("about")});
    // On macOS the roles make Qt move these two actions to the application menu, whichever menu
    // they were added to. The results of action() are used untested here and below, so the ids
    // named must be in the command table.
    action(QStringLiteral("quit"))->setMenuRole(QAction::QuitRole);
    action(QStringLiteral("about"))->setMenuRole(QAction::AboutRole);

    // An action group is exclusive by default, so checking one layout unchecks the other.
    auto *layouts = new QActionGroup(this);
    for (const char *id : {"classic", "preview"}) {
        QAction *layout = action(QLatin1String(id));
        layout->setCheckable(true);
        layouts->addAction(layout);
    }
    // The group checks no member by itself, so the starting layout is marked here.
    action(QStringLiteral("classic"))->setChecked(true);
    // Stays out of the group, so its mark is independent of the chosen layout.
    action(QStringLiteral("fullScreen"))->setCheckable(true);
    // The edit commands follow the focus; the view's commands follow the view.
    connect(qApp, &QApplication::focusChanged, this, &FrameMenus::refreshEnabled);
    // Comes last because it sets titles through all four menu pointers.
    retranslate();
}

QMenu *FrameMenus::addMenu(QMenuBar *bar, const QStringList &ids)
{
    // The title stays empty until retranslate() sets it.
    QMenu *menu = bar->addMenu(QString());
    m_actions->addTo(menu, ids);
    // A state can change without the focus moving, as when the current book changes and with it
    // "newChapter", so the states are also refreshed just before the menu shows.
    connect(menu, &QMenu::aboutToShow, this, &FrameMenus::refreshEnabled);
    return menu;
}

QAction *FrameMenus::action(const QString &id) const
{
    return m_actions->action(id);
}

void FrameMenus::refreshEnabled()
{
    m_actions->refreshEnabled();
}

// Each call reads the texts afresh, so one call after a change of language renews the menu titles
// and the commands.
void FrameMenus::retranslate()
{
    m_file->setTitle(translate(QStringLiteral("frame.menu.file")));
    m_edit->setTitle(translate(QStringLiteral("frame.menu.edit")));
    m_view->setTitle(translate(QStringLiteral("frame.menu.view")));
    m_help->setTitle(translate(QStringLiteral("frame.menu.help")));
    m_actions->retranslate();
}

} // namespace tessaly
