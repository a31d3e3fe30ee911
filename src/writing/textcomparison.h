#pragma once

#include <QString>

#include <vector>

namespace tessaly {

// What changed between two texts, character by character (code points, so a changed Chinese
// character is one piece and surrogate pairs stay whole). Runs of the same kind are joined.
struct TextPiece
{
    enum class Kind { Same, Removed, Added };
    Kind kind = Kind::Same;
    QString text;

    bool operator==(const TextPiece &) const = default;
};

std::vector<TextPiece> compareTexts(const QString &before, const QString &after);

} // namespace tessaly
