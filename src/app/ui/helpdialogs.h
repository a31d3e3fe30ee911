#pragma once

#include <QList>

class QWidget;

namespace tessaly {

class CommandTable;
class ModalDialog;

// The Help menu's dialogs, opened over the window (deleted when closed).
namespace HelpDialogs {

// Every command of the tables that has a key, with its key, under the title of its table.
ModalDialog *openShortcuts(QWidget *window, const QList<const CommandTable *> &tables);
// The program's name, version and the licences of the libraries it is built with.
ModalDialog *openAbout(QWidget *window);

} // namespace HelpDialogs

} // namespace tessaly
