/*
 * Holds the fixed choice tables for world entries, each row pairing a stored value with a
 * translation key and, for kinds, a colour. Each table is a function-local static, built on the
 * first call and shared by reference afterwards.
 */
#include "storybible/worldchoices.h"

#include "app/choicetable.h"

namespace tessaly {

const ChoiceTable &worldKinds()
{
    // Row order also sets the section order in worldDocumentBody, which leaves out entries whose
    // kind has no row here.
    static const ChoiceTable table({
        {QStringLiteral("location"), QStringLiteral("worldBuilding.kind.location"), QColor(0x3E, 0x8E, 0x7E)},
        {QStringLiteral("timeline"), QStringLiteral("worldBuilding.kind.timeline"), QColor(0xC2, 0x7C, 0x2E)},
        {QStringLiteral("faction"), QStringLiteral("worldBuilding.kind.faction"), QColor(0x8A, 0x5C, 0xB8)},
        {QStringLiteral("custom"), QStringLiteral("worldBuilding.kind.custom"), QColor(0x5F, 0x7D, 0x9C)},
    });
    return table;
}

const ChoiceTable &locationTypes()
{
    // Value and key can differ in spelling, as secret-realm and secretRealm do, so a key cannot be
    // built from the value.
    static const ChoiceTable table({
        {QStringLiteral("city"), QStringLiteral("worldBuilding.locationType.city"), {}},
        {QStringLiteral("sect"), QStringLiteral("worldBuilding.locationType.sect"), {}},
        {QStringLiteral("secret-realm"), QStringLiteral("worldBuilding.locationType.secretRealm"), {}},
        {QStringLiteral("other"), QStringLiteral("worldBuilding.locationType.other"), {}},
    });
    return table;
}

const ChoiceTable &factionAlignments()
{
    static const ChoiceTable table({
        {QStringLiteral("orthodox"), QStringLiteral("worldBuilding.alignment.orthodox"), {}},
        {QStringLiteral("demonic"), QStringLiteral("worldBuilding.alignment.demonic"), {}},
        {QStringLiteral("neutral"), QStringLiteral("worldBuilding.alignment.neutral"), {}},
    });
    return table;
}

} // namespace tessaly
