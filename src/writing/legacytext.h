#pragma once

#include <QString>

namespace tessaly {

// Stored content counts as markup when it holds "<", an optional "/", a letter, anything on the
// same line, and ">".
bool containsMarkup(const QString &content);

// Plain text from before the rich-text editor: blank text gives no paragraphs; otherwise the
// trimmed text splits into paragraphs at runs of two or more line feeds, HTML characters are
// escaped and single line feeds become line breaks.
QString legacyTextToHtml(const QString &text);

// The HTML to load for a chapter's stored content: markup as it is, legacy text converted.
QString storedContentToHtml(const QString &content);

} // namespace tessaly
