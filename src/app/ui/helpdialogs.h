#pragma once

class QWidget;

namespace tessaly {

class ModalDialog;

// The Help menu's dialogs, opened over the window (deleted when closed).
namespace HelpDialogs {

// Every keyboard shortcut of the window and the desk, with what it does.
ModalDialog *openShortcuts(QWidget *window);
// The program's name, version and the licences of the libraries it is built with.
ModalDialog *openAbout(QWidget *window);

} // namespace HelpDialogs

} // namespace tessaly
