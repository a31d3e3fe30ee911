/*
 * Puts back, after a script conversion, the characters the original already wrote in the target
 * script. keepTargetScript walks both texts in step, one code point at a time, each with its own
 * byte offset. This pairing holds only while both have the same number of code points, so that is
 * checked first. Han runs are judged whole against two ScriptCharacters sets; everything else is
 * taken from the converted text.
 */
#include "app/scriptcharacters.h"

#include <QChar>

#include <algorithm>

namespace tessaly {

namespace {

// Both texts are valid UTF-8: they come from QString::toUtf8 and from the dictionaries.
struct CodePoint
{
    char32_t value = 0;
    std::size_t size = 1;
};

CodePoint decode(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // The shift leaves the lead byte's payload bits: for 发 (E5 8F 91) size is 3, the mask 0x0F,
    // and 5, 0x0F, 0x11 combine to U+53D1.
    char32_t value = lead & (0x7F >> size);
    for (std::size_t i = 1; i < size && at + i < text.size(); ++i)
        value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    // Capped so that a sequence cut off at the end never moves an offset past the text.
    return {value, std::min(size, text.size() - at)};
}

std::size_t codePointCount(std::string_view text)
{
    // Continuation bytes have the form 10xxxxxx; counting the others counts code points.
    return std::size_t(
        std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

bool isHan(char32_t character)
{
    return QChar::script(character) == QChar::Script_Han;
}

} // namespace

void ScriptCharacters::add(char32_t character)
{
    // The first add makes room for the whole Basic Multilingual Plane, so later growth is needed
    // only for characters above U+FFFF.
    if (character >= m_bits.size())
        m_bits.resize(std::max<std::size_t>(character + 1, 0x10000));
    m_bits[character] = true;
}

std::string keepTargetScript(std::string_view original, std::string_view converted,
                             const ScriptCharacters &targetOnly, const ScriptCharacters &sourceOnly)
{
    if (targetOnly.isEmpty() || codePointCount(original) != codePointCount(converted))
        return std::string(converted);
    std::string kept;
    kept.reserve(converted.size());
    std::size_t in = 0;
    std::size_t out = 0;
    while (in < original.size()) {
        const CodePoint first = decode(original, in);
        if (!isHan(first.value)) {
            const CodePoint copied = decode(converted, out);
            kept.append(converted.substr(out, copied.size));
            in += first.size;
            out += copied.size;
            continue;
        }
        // One Han run: find its end in both texts and what it holds.
        bool hasTarget = false;
        bool hasSource = false;
        std::size_t inEnd = in;
        std::size_t outEnd = out;
        for (CodePoint c = first; inEnd < original.size() && isHan(c.value);) {
            hasTarget = hasTarget || targetOnly.contains(c.value);
            hasSource = hasSource || sourceOnly.contains(c.value);
            inEnd += c.size;
            // The paired characters may differ in byte length, so this offset advances by the
            // converted character's own size.
            outEnd += decode(converted, outEnd).size;
            if (inEnd < original.size())
                c = decode(original, inEnd);
        }
        if (!hasTarget) {
            kept.append(converted.substr(out, outEnd - out));
        } else if (!hasSource) {
            // Shared characters in the run stay too, even where the dictionaries changed them.
            kept.append(original.substr(in, inEnd - in));
        } else {
            // A mixed run is settled character by character: target-only ones come from the
            // original, the rest from the conversion.
            for (std::size_t i = in, o = out; i < inEnd;) {
                const CodePoint c = decode(original, i);
                const CodePoint d = decode(converted, o);
                kept.append(targetOnly.contains(c.value) ? original.substr(i, c.size)
                                                         : converted.substr(o, d.size));
                i += c.size;
                o += d.size;
            }
        }
        in = inEnd;
        out = outEnd;
    }
    return kept;
}

} // namespace tessaly
