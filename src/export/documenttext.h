#pragma once

#include <QString>

namespace tessaly {

// The text helpers with which callers build the bodies of the document PDF renderer.

// &, <, >, " and ' become &amp; &lt; &gt; &quot; and &#39;.
QString escapeHtml(const QString &text);

// The plain text of stored text (plain or markup): line-break tags and the closing tags of
// paragraphs, divisions, list items and headings become line breaks, other tags spaces; the
// entities the rich-text writer emits are decoded; three or more line breaks collapse to two,
// runs of spaces or tabs to one; trimmed.
QString documentPlainText(const QString &text);

// The first `length` characters of documentPlainText(text), working through no more of a long
// text than it needs.
QString leadingPlainText(const QString &text, int length);

// Plain text as escaped paragraphs: split at blank lines into "<p>" paragraphs (a single line
// break inside one stays a "<br>"). Empty text gives the one paragraph "—".
QString plainParagraphsHtml(const QString &plain);

// plainParagraphsHtml(documentPlainText(text)).
QString paragraphsHtml(const QString &text);

} // namespace tessaly
