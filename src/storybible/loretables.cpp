/*
 * Supplies the fixed choices for ability types, item types and item statuses. Each table is built
 * by table() on the first call and kept in a function-local static, so the returned reference
 * stays valid and later calls cost nothing.
 */
#include "storybible/loretables.h"

#include "app/choicetable.h"

namespace tessaly {

namespace LoreTables {

namespace {

// Each value doubles as the last part of its text key: section "itemType" with "pill" gives
// "abilities.itemType.pill". Adding a value therefore needs a text under that key. The choices get
// an invalid QColor, meaning no colour.
ChoiceTable table(const char *section, std::initializer_list<const char *> values)
{
    std::vector<ChoiceTable::Choice> choices;
    for (const char *value : values)
        choices.push_back(
            {QString::fromLatin1(value),
             QStringLiteral("abilities.%1.%2").arg(QLatin1String(section), QLatin1String(value)), QColor()});
    return ChoiceTable(std::move(choices));
}

} // namespace

const ChoiceTable &abilityTypes()
{
    static const ChoiceTable types =
        table("abilityType", {"attack", "defense", "support", "movement", "special"});
    return types;
}

const ChoiceTable &itemTypes()
{
    static const ChoiceTable types = table("itemType", {"weapon", "artifact", "pill", "ordinary", "other"});
    return types;
}

const ChoiceTable &itemStatuses()
{
    static const ChoiceTable statuses = table("itemStatus", {"owned", "lost", "broken", "transferred"});
    return statuses;
}

} // namespace LoreTables

} // namespace tessaly
