#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// A set of characters written in one script only (such as 发 or 發, but not 只 or 台, which both
// scripts use). Lookups are a bit test, cheap enough for every character of a long chapter.
class ScriptCharacters final
{
public:
    void add(char32_t character);
    bool contains(char32_t character) const { return character < m_bits.size() && m_bits[character]; }
    bool isEmpty() const { return m_bits.empty(); }

private:
    std::vector<bool> m_bits;
};

// `converted` (UTF-8, character for character as long as `original`) with what `original` already
// wrote in the target script put back: a run of Han characters holding characters only the target
// script has and none only the source script has is left as it was, and a character only the
// target script has is never changed. Runs are what lies between punctuation, spaces and markup.
// When the two texts differ in length, `converted` comes back as it is.
std::string keepTargetScript(std::string_view original, std::string_view converted,
                             const ScriptCharacters &targetOnly, const ScriptCharacters &sourceOnly);

} // namespace tessaly
