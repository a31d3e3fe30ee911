#pragma once

#include "store/record.h"

#include <QString>

namespace tessaly {

// Which list the abilities-and-items view shows.
enum class LoreMode { Abilities, Items };

// The filters of the abilities-and-items view, shared by both modes; empty fields filter nothing.
struct LoreFilter
{
    QString query = {};
    QString characterId = {};
    QString chapterId = {};
    QString type = {};

    bool operator==(const LoreFilter &) const = default;
};

// Whether a row passes: its lower-cased name holds the trimmed, lower-cased query; its character
// (an item's owner) is the character; the chapter is its first chapter or, for an ability only, one
// of its other appearances; its type is the type.
bool passesLoreFilter(const Record &row, LoreMode mode, const LoreFilter &filter);

// The name, or "Untitled ability" / "Untitled item" in the interface language.
QString loreDisplayName(const Record &row, LoreMode mode);
// The field naming the record's character.
const char *loreOwnerField(LoreMode mode);

} // namespace tessaly
