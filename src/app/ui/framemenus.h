#pragma once

#include <QKeySequence>
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tessaly {

// The window's menus and their commands, each defined once: File (backup, library export,
// restore, quit), View (layouts, sidebar, reminders, full screen) and Help (shortcuts, about).
// Every command is also added to the window, so its shortcut works while the menu bar is hidden.
class FrameMenus final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrameMenus)

public:
    FrameMenus(QMenuBar *bar, QWidget *window);

    void retranslate();

    QAction *exportBackup = nullptr;
    QAction *exportLibrary = nullptr;
    QAction *restoreBackup = nullptr;
    QAction *quit = nullptr;
    QAction *classic = nullptr;
    QAction *preview = nullptr;
    QAction *toggleSidebar = nullptr;
    QAction *reminders = nullptr;
    QAction *fullScreen = nullptr;
    QAction *shortcuts = nullptr;
    QAction *about = nullptr;

private:
    QAction *add(QMenu *menu, const QKeySequence &keys = {});

    QWidget *m_window = nullptr;
    QMenu *m_file = nullptr;
    QMenu *m_view = nullptr;
    QMenu *m_help = nullptr;
};

} // namespace tessaly
