#pragma once

class QTextDocument;

namespace tessaly {

// The platform rules applied to a chapter in place: each paragraph (each line of a paragraph
// split by line breaks) trimmed, its ellipses, spacing, punctuation and optionally its quotes
// made as platforms expect; empty paragraphs go. Every character kept keeps its format and every
// paragraph its kind. No indent is added: the editor indents by layout.
class ChapterTidy final
{
public:
    // Whether tidying would change the document.
    static bool needed(const QTextDocument &document, bool cornerQuotes);
    // Tidies as one undoable step; false when there was nothing to change.
    static bool apply(QTextDocument &document, bool cornerQuotes);
};

} // namespace tessaly
