#pragma once

#include "ai/aicheck.h"

#include <QString>

namespace tessaly {

class Database;

// The AI consistency check of a book's abilities and items: the whole library goes to the
// provider with the book's chapters and characters, and the answer is kept unparsed as a report.
namespace AbilityConsistency {

inline const QString kind = QStringLiteral("ability-consistency");

// The prompt: bookTitle, every ability and item whole (id order, unfiltered), the chapters in
// chapter order as id, title, summary and tags, the characters (id order) as id, name and role.
// None when the book is not in the store.
std::optional<Record> promptDocument(const Database &db, const QString &bookId);
// English for exactly "en", Simplified Chinese for exactly "zh-CN", else Traditional Chinese.
QString systemPrompt(const QString &language);

const AiCheck &check();

} // namespace AbilityConsistency

} // namespace tessaly
