/*
 * Finds where JSON values begin and end by counting brackets and stepping over strings, so nothing
 * is decoded or copied. Both public functions check the opening bracket, then move along with the
 * skip helpers, each of which returns the position just past what it skipped. The views handed
 * back point into the caller's bytes, which must outlive them.
 */
#include "cloud/rawjson.h"

namespace tessaly {

namespace {

qsizetype skipSpace(QByteArrayView json, qsizetype at)
{
    while (at < json.size() && (json[at] == ' ' || json[at] == '\n' || json[at] == '\r' || json[at] == '\t'))
        ++at;
    return at;
}

// The end of the string starting at at (its opening quote); -1 when it never ends.
qsizetype skipString(QByteArrayView json, qsizetype at)
{
    for (++at; at < json.size(); ++at) {
        // The character after a backslash is passed over as well, so an escaped quote does not end
        // the string.
        if (json[at] == '\\')
            ++at;
        else if (json[at] == '"')
            return at + 1;
    }
    return -1;
}

// The end of the value starting at at; -1 when it is cut off.
qsizetype skipValue(QByteArrayView json, qsizetype at)
{
    if (at >= json.size())
        return -1;
    if (json[at] == '"')
        return skipString(json, at);
    if (json[at] != '{' && json[at] != '[') {
        while (at < json.size() && json[at] != ',' && json[at] != '}' && json[at] != ']' && json[at] != ' ' &&
               json[at] != '\n' && json[at] != '\r' && json[at] != '\t')
            ++at;
        return at;
    }
    // For {"a":[1]} the depth runs 1, 2, 1, 0, and the value ends just past the bracket that
    // brings it to 0. Brackets inside strings are not counted.
    int depth = 0;
    while (at < json.size()) {
        const char c = json[at];
        if (c == '"') {
            at = skipString(json, at);
            if (at < 0)
                return -1;
            continue;
        }
        if (c == '{' || c == '[')
            ++depth;
        else if ((c == '}' || c == ']') && --depth == 0)
            return at + 1;
        ++at;
    }
    return -1;
}

} // namespace

std::optional<QByteArrayView> firstArrayElement(QByteArrayView json)
{
    qsizetype at = skipSpace(json, 0);
    if (at >= json.size() || json[at] != '[')
        return std::nullopt;
    at = skipSpace(json, at + 1);
    // An empty array gives -1 here, just like a cut-off element, so both end as nullopt.
    const qsizetype end = at < json.size() && json[at] != ']' ? skipValue(json, at) : -1;
    if (end < 0)
        return std::nullopt;
    return json.sliced(at, end - at);
}

std::optional<QByteArrayView> objectMember(QByteArrayView json, QByteArrayView key)
{
    qsizetype at = skipSpace(json, 0);
    if (at >= json.size() || json[at] != '{')
        return std::nullopt;
    at = skipSpace(json, at + 1);
    while (at < json.size() && json[at] == '"') {
        const qsizetype keyEnd = skipString(json, at);
        if (keyEnd < 0)
            return std::nullopt;
        // Leaves out both quotes: in {"id":7}, at is 1 and keyEnd is 5, so the name is the 2
        // characters from position 2.
        const QByteArrayView name = json.sliced(at + 1, keyEnd - at - 2);
        at = skipSpace(json, keyEnd);
        if (at >= json.size() || json[at] != ':')
            return std::nullopt;
        at = skipSpace(json, at + 1);
        const qsizetype end = skipValue(json, at);
        if (end < 0)
            return std::nullopt;
        // A string value keeps its quotes, and the first of duplicate keys wins.
        if (name == key)
            return json.sliced(at, end - at);
        at = skipSpace(json, end);
        if (at < json.size() && json[at] == ',')
            at = skipSpace(json, at + 1);
    }
    return std::nullopt;
}

} // namespace tessaly
