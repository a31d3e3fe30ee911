#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// The text helpers with which callers build the bodies of the document PDF renderer.

// &, <, >, " and ' become &amp; &lt; &gt; &quot; and &#39;.
QString escapeHtml(const QString &text);

// Stored text (plain or markup) as escaped paragraphs: line-break tags and the closing tags of
// paragraphs, divisions, list items and headings become line breaks, other tags spaces; three or
// more line breaks collapse to two, runs of spaces or tabs to one, and the trimmed result splits
// at blank lines into "<p>" paragraphs (a single line break inside one stays a "<br>"). Empty
// text gives the one paragraph "—".
QString paragraphsHtml(const QString &text);

// The plain text of stored rich text by the same rule, its character references decoded.
QString documentPlainText(const QString &html);
// The first `length` characters of documentPlainText(html), working through no more of a long
// text than it needs.
QString leadingPlainText(const QString &html, int length);
// Plain text as escaped paragraphs split at blank lines; empty text gives the one paragraph "—".
QString plainParagraphsHtml(const QString &plain);
// The same for stored rich text, whose character references (&amp;, &lt;, …) stand for the
// characters that are shown: plainParagraphsHtml(documentPlainText(html)).
QString richTextParagraphsHtml(const QString &html);

// Pictures (data URLs) two to a row within the page's text width; empty URLs are left out, and
// no pictures give no table.
QString imageGridHtml(const QStringList &dataUrls);

} // namespace tessaly
