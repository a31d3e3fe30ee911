#pragma once

namespace tessaly {

// A stretch of a block's text that a checker flags, in UTF-16 positions of that text.
struct TextIssue
{
    enum class Kind { Spelling, Grammar };

    int start = 0;
    int length = 0;
    Kind kind = Kind::Spelling;

    bool operator==(const TextIssue &) const = default;
};

} // namespace tessaly
