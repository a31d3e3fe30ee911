/*
 * Decides which abilities or items are listed and what name a row shows. The filter runs as a
 * chain of early rejections, so a row must pass each condition that is set. Both modes share the
 * code, and loreOwnerField() supplies the one field name that differs between them.
 */
#include "storybible/lorefilter.h"

#include "app/i18n.h"

namespace tessaly {

bool passesLoreFilter(const Record &row, LoreMode mode, const LoreFilter &filter)
{
    const QString query = filter.query.trimmed().toLower();
    if (!query.isEmpty() && !textField(row, "name").toLower().contains(query))
        return false;
    if (!filter.characterId.isEmpty() && textField(row, loreOwnerField(mode)) != filter.characterId)
        return false;
    // A row passes by its first chapter in either mode. With chapter "c2", an ability with first
    // chapter "c1" and others ["c2"] passes, while an item with the same fields does not.
    if (!filter.chapterId.isEmpty() && textField(row, "firstChapterId") != filter.chapterId &&
        !(mode == LoreMode::Abilities && textListField(row, "otherChapterIds").contains(filter.chapterId)))
        return false;
    return filter.type.isEmpty() || textField(row, "type") == filter.type;
}

QString loreDisplayName(const Record &row, LoreMode mode)
{
    const QString name = textField(row, "name");
    // Trimming is just for the test: a name of spaces counts as untitled, but a real name is
    // returned with its spacing intact.
    if (!name.trimmed().isEmpty())
        return name;
    return translate(mode == LoreMode::Abilities ? QStringLiteral("abilities.untitledAbility")
                                                 : QStringLiteral("abilities.untitledItem"));
}

const char *loreOwnerField(LoreMode mode)
{
    return mode == LoreMode::Abilities ? "characterId" : "ownerCharacterId";
}

} // namespace tessaly
