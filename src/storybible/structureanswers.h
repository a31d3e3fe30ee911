#pragma once

#include "store/record.h"

#include <QString>

#include <vector>

namespace tessaly {

// Reading the full-book check's answer into plot contradictions.
namespace StructureAnswers {

// The answer as a JSON value: the whole text, else the text from its first "{" to its last "}",
// else an empty object.
Record parse(const QString &answer);

// "severe", "minor" and "review" stay; any other value, as text, is "severe" when it holds 严重 or
// 嚴重, else "minor" when it holds 轻 or 輕, else "review".
QString normaliseSeverity(const Record &severity);

// One new unresolved contradiction of the book per entry of the answer's "problems" array (none
// when there is no such array), in the answer's order.
std::vector<Record> contradictions(const QString &bookId, const QString &answer);

// A new plot contradiction: empty texts and lists, severity "review", status "unresolved".
Record newContradiction(const QString &bookId);

} // namespace StructureAnswers

} // namespace tessaly
