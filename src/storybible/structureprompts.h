#pragma once

#include "store/record.h"

#include <QString>

#include <optional>

namespace tessaly {

class Database;

// What the three AI checks of the story-structure view send: JSON documents read from the store,
// with their keys in a fixed order, and fixed Chinese system prompts in every interface language.
namespace StructurePrompts {

// The full-book check: chapters (title, summary, tags; chapter order), then the book's characters,
// abilities and items whole (id order).
Record fullBookDocument(const Database &db, const QString &bookId);
QString fullBookSystemPrompt();

// One character's consistency: the character whole, then every chapter of the book whole (content
// included) in chapter order. None when the character is not one of the book's.
std::optional<Record> characterDocument(const Database &db, const QString &bookId,
                                        const QString &characterId);
QString characterSystemPrompt();

// The mind map: the acts (act order), the conflicts (id order) whole, then the chapters as title
// and summary.
Record mindMapDocument(const Database &db, const QString &bookId);
QString mindMapSystemPrompt();

} // namespace StructurePrompts

} // namespace tessaly
