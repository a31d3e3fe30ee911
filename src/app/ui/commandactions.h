#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace tessaly {

class CommandTable;

// An action for each command of a table, on a widget: the shortcuts work wherever the focus is in
// the widget's window while it is shown; menus and tool buttons show the same actions. The table
// must outlive them.
class CommandActions final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommandActions)

public:
    CommandActions(const CommandTable &table, QWidget *widget);

    QAction *action(const QString &id) const;
    // Adds the commands to the menu in this order; an empty id is a separator.
    void addTo(QMenu *menu, const QStringList &ids) const;
    void retranslate();
    // Each action takes its command's enabled state.
    void refreshEnabled();

private:
    const CommandTable &m_table;
    QHash<QString, QAction *> m_actions;
};

} // namespace tessaly
