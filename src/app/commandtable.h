#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace tessaly {

// One command: its text, its keys (the first is the one shown) and what it does. A command is
// enabled unless it says otherwise.
struct Command
{
    QString id;
    QString textKey;
    QList<QKeySequence> keys;
    std::function<void()> run;
    std::function<bool()> enabled = {};
    QVariantMap textValues = {};

    QString text() const;
    // The first key as this platform writes it ("Ctrl+P", "⌘P"); empty without keys.
    QString shownKeys() const;
    bool isEnabled() const { return !enabled || enabled(); }
};

// The commands of one view (or of the window), written once: menus, toolbar buttons, shortcuts
// and the keyboard-shortcut help are all made from it.
class CommandTable final
{
public:
    explicit CommandTable(QString titleKey = {});

    void add(Command command);
    // The commands of another table join this one (a view and the editor it holds).
    void append(const CommandTable &other);

    QString title() const;
    const std::vector<Command> &commands() const { return m_commands; }
    const Command *find(const QString &id) const;
    const Command *matching(const QKeySequence &keys) const;
    // Runs the command when it is there and enabled; false otherwise.
    bool run(const QString &id) const;

    // Keys given to more than one command of tables that are active at the same time.
    static QList<QKeySequence> sharedKeys(const QList<const CommandTable *> &tables);

private:
    QString m_titleKey;
    std::vector<Command> m_commands;
};

} // namespace tessaly
