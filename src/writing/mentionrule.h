#pragma once

#include <QString>

#include <optional>

class QTextDocument;

namespace tessaly {

// An "@" mention being typed just before the caret.
struct Mention
{
    QString query;  // the characters after "@", lower-cased
    int length = 0; // "@" and the query, in characters before the caret
};

inline constexpr int mentionLookBack = 60;
inline constexpr int mentionQueryLimit = 40;

// The mention that ends the text, if any: "@" and 0 to 40 characters that are neither white
// space nor "@".
std::optional<Mention> detectMention(const QString &textBeforeCaret);

// Up to maxChars characters before a document position, block boundaries read as line feeds.
QString textBeforePosition(const QTextDocument &document, int position, int maxChars = mentionLookBack);

} // namespace tessaly
