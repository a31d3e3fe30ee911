/*
 * Turns the text of an AI answer into contradiction records ready to be stored. contradictions()
 * parses the answer, then starts each entry from newContradiction() and overwrites its
 * description, suggestion and severity. The answer's shape is not relied on: values of the wrong
 * type become text, missing ones become empty, and an unknown severity falls back to "review".
 * Nothing is written to the database here.
 */
#include "storybible/structureanswers.h"

#include "ai/aianswer.h"
#include "store/clock.h"

namespace tessaly {

namespace StructureAnswers {

namespace {

// A value the way a script shows it as text: strings as they are, anything else as JSON.
QString asText(const Record &value)
{
    if (value.is_string())
        return fromUtf8(value.get_ref<const std::string &>());
    if (value.is_null())
        return QStringLiteral("null");
    // Compact JSON without ASCII escaping, so Chinese characters inside a list or object remain
    // searchable for normaliseSeverity(). The replace handler substitutes invalid UTF-8, where the
    // default one would throw.
    return QString::fromStdString(value.dump(-1, ' ', false, Record::error_handler_t::replace));
}

QString textOf(const Record &problem, const char *field)
{
    if (!problem.is_object())
        return {};
    const auto found = problem.find(field);
    // A missing field and a null both give empty text, while a number is kept as text: 12 becomes
    // "12".
    return found == problem.end() || found->is_null() ? QString() : asText(*found);
}

} // namespace

Record parse(const QString &answer)
{
    return parseAiAnswer(answer);
}

QString normaliseSeverity(const Record &severity)
{
    const QString text = asText(severity);
    for (const char *kept : {"severe", "minor", "review"})
        if (text == QLatin1String(kept) && severity.is_string())
            return text;
    // This test comes before the one for minor, so a text holding both words counts as severe.
    // "非常严重" becomes "severe", "较轻" becomes "minor", and a null, which reads as "null", becomes
    // "review".
    if (text.contains(QStringLiteral("严重")) || text.contains(QStringLiteral("嚴重")))
        return QStringLiteral("severe");
    if (text.contains(QStringLiteral("轻")) || text.contains(QStringLiteral("輕")))
        return QStringLiteral("minor");
    return QStringLiteral("review");
}

Record newContradiction(const QString &bookId)
{
    Record record = Record::object();
    record["id"] = toUtf8(newRecordId());
    record["bookId"] = toUtf8(bookId);
    record["description"] = "";
    record["chapterIds"] = Record::array();
    record["characterIds"] = Record::array();
    record["severity"] = "review";
    record["status"] = "unresolved";
    record["suggestion"] = "";
    record["updatedAt"] = toUtf8(Clock::nowIso());
    return record;
}

std::vector<Record> contradictions(const QString &bookId, const QString &answer)
{
    const Record parsed = parse(answer);
    std::vector<Record> found;
    // The order matters: the array test uses [] on a const value, which requires the key to exist.
    if (!parsed.is_object() || !parsed.contains("problems") || !parsed["problems"].is_array())
        return found;
    // An entry that is not an object still yields a record, with empty texts and severity
    // "review", so the count matches the array.
    for (const Record &problem : parsed["problems"]) {
        Record contradiction = newContradiction(bookId);
        contradiction["description"] = toUtf8(textOf(problem, "description"));
        contradiction["suggestion"] = toUtf8(textOf(problem, "suggestion"));
        // Looking up an absent key with [] on a const object is undefined, hence the check first.
        // Without a severity, a null is passed on and ends as "review".
        const bool hasSeverity = problem.is_object() && problem.contains("severity");
        contradiction["severity"] = toUtf8(normaliseSeverity(hasSeverity ? problem["severity"] : Record()));
        found.push_back(std::move(contradiction));
    }
    return found;
}

} // namespace StructureAnswers

} // namespace tessaly
