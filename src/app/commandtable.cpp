/*
 * Holds commands in the order they were added and finds them by id or by key, translating texts
 * when they are asked for. append copies the other table's commands, so later additions to that
 * table do not show up here. Running goes through find and the enabled check: an unknown or
 * disabled id does nothing and returns false.
 */
#include "app/commandtable.h"

#include "app/i18n.h"

#include <QHash>

#include <algorithm>

namespace tessaly {

QString Command::text() const
{
    return translate(textKey, textValues);
}

QString Command::shownKeys() const
{
    return keys.isEmpty() ? QString() : keys.first().toString(QKeySequence::NativeText);
}

CommandTable::CommandTable(QString titleKey)
    : m_titleKey(std::move(titleKey))
{}

void CommandTable::add(Command command)
{
    m_commands.push_back(std::move(command));
}

void CommandTable::append(const CommandTable &other)
{
    m_commands.insert(m_commands.end(), other.m_commands.begin(), other.m_commands.end());
}

QString CommandTable::title() const
{
    return translate(m_titleKey);
}

const Command *CommandTable::find(const QString &id) const
{
    const auto found =
        std::find_if(m_commands.begin(), m_commands.end(), [&id](const Command &c) { return c.id == id; });
    // The pointer leads into the vector, so it must not be kept across a later add or append. With
    // duplicate ids the first added wins.
    return found == m_commands.end() ? nullptr : &*found;
}

const Command *CommandTable::matching(const QKeySequence &keys) const
{
    const auto found = std::find_if(m_commands.begin(), m_commands.end(),
                                    [&keys](const Command &c) { return c.keys.contains(keys); });
    return found == m_commands.end() ? nullptr : &*found;
}

bool CommandTable::run(const QString &id) const
{
    const Command *command = find(id);
    if (command == nullptr || !command->isEnabled())
        return false;
    command->run();
    return true;
}

QList<QKeySequence> CommandTable::sharedKeys(const QList<const CommandTable *> &tables)
{
    QHash<QKeySequence, int> uses;
    QList<QKeySequence> shared;
    for (const CommandTable *table : tables) {
        for (const Command &command : table->commands()) {
            for (const QKeySequence &keys : command.keys) {
                // Testing for exactly the second use lists a key once: three uses of Ctrl+P still
                // give one entry.
                if (++uses[keys] == 2)
                    shared.append(keys);
            }
        }
    }
    return shared;
}

} // namespace tessaly
