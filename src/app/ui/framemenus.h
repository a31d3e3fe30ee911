#pragma once

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tessaly {

class CommandActions;
class CommandTable;

// The window's menus, made from the window's command table: File (new chapter, save, backup,
// library export, restore, quit), Edit (undo, redo, cut, copy, paste, find, replace), View
// (layouts, sidebar, reminders, full screen) and Help (shortcuts, about). Every command is also
// added to the window, so its shortcut works while the menu bar is hidden.
class FrameMenus final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrameMenus)

public:
    FrameMenus(const CommandTable &commands, QMenuBar *bar, QWidget *window);

    QAction *action(const QString &id) const;
    void retranslate();
    // The commands' enabled states, as the focus and the current view have them now.
    void refreshEnabled();

private:
    QMenu *addMenu(QMenuBar *bar, const QStringList &ids);

    CommandActions *m_actions = nullptr;
    QMenu *m_file = nullptr;
    QMenu *m_edit = nullptr;
    QMenu *m_view = nullptr;
    QMenu *m_help = nullptr;
};

} // namespace tessaly
