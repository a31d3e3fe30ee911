#pragma once

#include <QString>

namespace tessaly {

// Words of a plain text: every Han, Hiragana or Katakana character is one word, and every
// maximal run of A–Z, a–z, 0–9, underscore, apostrophe and hyphen is one more. Other letters
// (accented Latin, Hangul, …) and all punctuation count nothing and split runs.
int countWords(const QString &text);

// The plain text of a chapter's stored HTML: line breaks and paragraph ends become line feeds,
// other tags vanish, and only &nbsp; &lt; &gt; &amp; are decoded.
QString chapterPlainText(const QString &html);

} // namespace tessaly
