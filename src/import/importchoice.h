#pragma once

#include "import/importsuggestion.h"

#include <QString>
#include <QStringList>

namespace tessaly {

// Where the author sends one suggestion from its card, with the sub-choices of each destination.
// Held while the import center is open; never stored.
struct ImportChoice
{
    // "chapter", "character", "worldBuilding", "storyStructure", "aiReference", "ideas" or "skip"
    QString destination;
    QString chapterMode = QStringLiteral("new"); // or "append"
    QString chapterId;
    QString chapterTitle;
    QString characterMode = QStringLiteral("new"); // or "update"
    QString characterId;
    QString characterName;
    QString characterSection = QStringLiteral("basics"); // or "personality", "abilitiesItems"
    QString worldKind;
    QString worldEntryName;
    QStringList refTags;

    bool operator==(const ImportChoice &) const = default;

    // The destination by the suggestion's target (an item goes to the reference library), the
    // names and titles from its title, the first linked character to update.
    static ImportChoice defaultFor(const ImportSuggestion &suggestion);
    // Whatever the destination needs is there: a chosen chapter or character, or a name.
    bool isComplete() const;
};

// The destinations in the order the card offers them.
QStringList importDestinations();

} // namespace tessaly
