#pragma once

#include "store/record.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// An existing record that a suggestion may repeat.
struct SuggestionDuplicate
{
    QString target;
    QString id;
    QString title;

    bool operator==(const SuggestionDuplicate &) const = default;
};

// A proposed record of the current book, made from a part of an import source. Fields that do not
// apply to the target stay empty.
struct ImportSuggestion
{
    QString id;
    QString sourceId;
    QString sourceName;
    QString target; // "chapter", "character", "world", "item" or "note"
    QString title;
    QString content;
    QString summary;
    QStringList tags; // a character's aliases
    QString worldKind;
    QString customCategory;
    QString role;
    QString faction;
    QString itemType;
    QString ownerName;
    QStringList linkedCharacterIds;
    QStringList linkedChapterIds;
    std::optional<SuggestionDuplicate> duplicate;
    bool selected = true;

    bool operator==(const ImportSuggestion &) const = default;

    Record toRecord() const;
    // Missing fields read as empty, a missing selected as true.
    static ImportSuggestion fromRecord(const Record &record);
};

} // namespace tessaly
