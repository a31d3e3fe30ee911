#include "ai/aianswer.h"

#include <optional>

namespace tessaly {

namespace {

std::optional<Record> parseJson(const QString &text)
{
    Record value = Record::parse(toUtf8(text), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

} // namespace

Record parseAiAnswer(const QString &answer)
{
    if (std::optional<Record> whole = parseJson(answer))
        return *whole;
    const qsizetype first = answer.indexOf(QLatin1Char('{'));
    const qsizetype last = answer.lastIndexOf(QLatin1Char('}'));
    if (first >= 0 && last > first) {
        if (std::optional<Record> inner = parseJson(answer.mid(first, last - first + 1)))
            return *inner;
    }
    return Record::object();
}

} // namespace tessaly
