#pragma once

#include <QString>

namespace tessaly {

// The words of a piece of text, kept so that the count of a longer text can be summed from its
// pieces: a run of A–Z, a–z, 0–9, _ ' - that crosses a join is one word, not two.
struct WordTally
{
    int words = 0;
    bool empty = true;
    bool startsInRun = false;
    bool endsInRun = false;

    // The tally of this text followed by `next`.
    WordTally &operator+=(const WordTally &next);
};

// Words of a plain text: every Han, Hiragana or Katakana character is one word, and every
// maximal run of A–Z, a–z, 0–9, underscore, apostrophe and hyphen is one more. Other letters
// (accented Latin, Hangul, …) and all punctuation count nothing and split runs.
WordTally tallyWords(QStringView text);
int countWords(const QString &text);

// The plain text of a chapter's stored HTML: line breaks and paragraph ends become line feeds,
// other tags vanish, only &nbsp; &lt; &gt; &amp; are decoded, and a surrogate without its other
// half becomes U+FFFD.
QString chapterPlainText(const QString &html);
// The same text before its ends are trimmed. Tags and entities never straddle a block's markup,
// so the text of a whole chapter is the text of its blocks' markup one after the other.
QString decodeChapterHtml(const QString &html);
// The same rule applied as patterns one after another, which decodeChapterHtml falls back to for
// markup it cannot walk in one pass; the two agree on every text.
QString decodeChapterHtmlByPatterns(const QString &html);
// The tally of a piece of stored HTML; the pieces of a chapter add up to
// countWords(chapterPlainText(chapter)), since trimming removes no word character.
WordTally tallyChapterHtml(const QString &html);

} // namespace tessaly
