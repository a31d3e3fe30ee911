#pragma once

#include "app/commandtable.h"

namespace tessaly {

class RichTextEdit;

// The editor's key bindings: marks, blocks, headings, lists, line breaks and, where the editor
// aligns text, alignment. Undo and redo are the window's Edit commands.
namespace EditorKeys {

CommandTable commands(RichTextEdit &edit);

} // namespace EditorKeys

} // namespace tessaly
