#pragma once

#include <QString>

namespace tessaly {

// The two text helpers with which callers build the bodies of the document PDF renderer.

// &, <, >, " and ' become &amp; &lt; &gt; &quot; and &#39;.
QString escapeHtml(const QString &text);

// Stored text (plain or markup) as escaped paragraphs: line-break tags and the closing tags of
// paragraphs, divisions, list items and headings become line breaks, other tags spaces; three or
// more line breaks collapse to two, runs of spaces or tabs to one, and the trimmed result splits
// at blank lines into "<p>" paragraphs (a single line break inside one stays a "<br>"). Empty
// text gives the one paragraph "—".
QString paragraphsHtml(const QString &text);

} // namespace tessaly
