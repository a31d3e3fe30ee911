#pragma once

#include "app/commandtable.h"

namespace tessaly {

class MainWindow;
struct Workspace;

// The window's own commands. Save, Find and Replace run the current view's command of that name
// and are enabled while it offers one; the edit commands act on the focused text.
namespace FrameCommands {

CommandTable menus(MainWindow &window, Workspace &workspace);
// Keys the window reads itself, so that they reach open fields and dialogs first.
CommandTable windowKeys(MainWindow &window);

} // namespace FrameCommands

} // namespace tessaly
