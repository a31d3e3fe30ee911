/*
 * Works out the starting choice for a suggestion's card and decides whether a choice holds enough
 * to be applied.
 */
#include "import/importchoice.h"

namespace tessaly {

namespace {

QString destinationOf(const QString &target)
{
    if (target == QLatin1String("chapter") || target == QLatin1String("character"))
        return target;
    if (target == QLatin1String("world"))
        return QStringLiteral("worldBuilding");
    if (target == QLatin1String("item"))
        return QStringLiteral("aiReference");
    // Notes and any unknown target end up here.
    return QStringLiteral("ideas");
}

// Text of spaces alone counts as blank, as the applier trims names before storing them.
bool filled(const QString &text)
{
    return !text.trimmed().isEmpty();
}

} // namespace

ImportChoice ImportChoice::defaultFor(const ImportSuggestion &suggestion)
{
    ImportChoice choice;
    choice.destination = destinationOf(suggestion.target);
    choice.chapterTitle = suggestion.title;
    // Empty when no character is linked. It matters only once the mode becomes "update", as both
    // modes start as "new".
    choice.characterId = suggestion.linkedCharacterIds.value(0);
    choice.characterName = suggestion.title;
    choice.worldKind = suggestion.worldKind.isEmpty() ? QStringLiteral("custom") : suggestion.worldKind;
    choice.worldEntryName = suggestion.title;
    choice.refTags = suggestion.tags;
    return choice;
}

bool ImportChoice::isComplete() const
{
    if (destination == QLatin1String("chapter"))
        return chapterMode == QLatin1String("append") ? !chapterId.isEmpty() : filled(chapterTitle);
    if (destination == QLatin1String("character"))
        return characterMode == QLatin1String("update") ? !characterId.isEmpty() : filled(characterName);
    if (destination == QLatin1String("worldBuilding"))
        return filled(worldEntryName);
    // The remaining destinations, "skip" included, need no sub-choice and only have to be known;
    // an empty destination is incomplete.
    return importDestinations().contains(destination);
}

QStringList importDestinations()
{
    return {QStringLiteral("chapter"),       QStringLiteral("character"),
            QStringLiteral("worldBuilding"), QStringLiteral("storyStructure"),
            QStringLiteral("aiReference"),   QStringLiteral("ideas"),
            QStringLiteral("skip")};
}

} // namespace tessaly
