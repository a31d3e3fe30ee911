#pragma once

namespace tessaly {

// The Edit menu's commands on whichever text field or editor has the focus.
namespace FocusedEdit {

enum class Operation { Undo, Redo, Cut, Copy, Paste };

// A text field or editor has the focus, and one that can be changed unless only copying.
bool can(Operation operation);
void run(Operation operation);

} // namespace FocusedEdit

} // namespace tessaly
