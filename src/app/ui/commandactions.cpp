/*
 * Turns a table's commands into QActions kept by command id, which menus then share. Triggering
 * one runs its id through the table; texts and enabled states are copied from the commands only
 * when retranslate() or refreshEnabled() is called.
 */
#include "app/ui/commandactions.h"

#include "app/commandtable.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace tessaly {

CommandActions::CommandActions(const CommandTable &table, QWidget *widget)
    : QObject(widget)
    , m_table(table)
{
    for (const Command &command : table.commands()) {
        auto *action = new QAction(widget);
        action->setObjectName(command.id);
        action->setShortcuts(command.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        const QString id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { m_table.run(id); });
        // A shortcut works only once its action belongs to a widget.
        widget->addAction(action);
        m_actions.insert(command.id, action);
    }
    retranslate();
    refreshEnabled();
}

QAction *CommandActions::action(const QString &id) const
{
    return m_actions.value(id);
}

void CommandActions::addTo(QMenu *menu, const QStringList &ids) const
{
    for (const QString &id : ids) {
        if (id.isEmpty())
            menu->addSeparator();
        else
            menu->addAction(action(id));
    }
}

void CommandActions::retranslate()
{
    // Counts on the table holding the ids it had at construction: value() gives null for any
    // other.
    for (const Command &command : m_table.commands())
        m_actions.value(command.id)->setText(command.text());
}

void CommandActions::refreshEnabled()
{
    for (const Command &command : m_table.commands())
        m_actions.value(command.id)->setEnabled(command.isEnabled());
}

} // namespace tessaly
