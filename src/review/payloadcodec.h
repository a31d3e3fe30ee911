#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tessaly {

// The compressed text that review links carry: a dictionary coder over UTF-16 code units whose
// codes are packed six bits to a character of a URL-safe 65-character alphabet.

// The text a payload decompresses to. Nothing when the data is not valid: an empty text, a
// character outside the alphabet (spaces count as "+"), a code naming no entry, or an output
// beyond what the input can honestly hold (at most kMaxExpansion units per input character and
// never more than kMaxDecodedUnits). An empty text when the data says so or ends before its end
// code. Memory and time grow with the input and the output only.
std::optional<QString> decodePayload(QStringView text);
// The same with the output held to maxUnits code units.
std::optional<QString> decodePayload(QStringView text, qsizetype maxUnits);

// The exact inverse: decodePayload(encodePayload(text)) == text for every text.
QString encodePayload(QStringView text);

inline constexpr qsizetype kMaxExpansion = 1024;
inline constexpr qsizetype kMaxDecodedUnits = qsizetype(32) * 1024 * 1024;

} // namespace tessaly
