#pragma once

#include "settings/manuscriptdisplay.h"

class QFont;
class QTextDocument;

namespace tessaly {

// Lays out every block of the document as the display says (body paragraphs only are indented,
// by the width of two CJK characters of the font). The document's undo history is cleared: call
// it on a freshly loaded document.
void applyManuscriptDisplay(QTextDocument &document, const ManuscriptDisplay &display, const QFont &font);

} // namespace tessaly
