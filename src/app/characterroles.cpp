/*
 * Supplies one shared table of character roles, built on the first call and reused afterwards.
 */
#include "app/characterroles.h"

#include "app/choicetable.h"

namespace tessaly {

const ChoiceTable &characterRoles()
{
    // Row order is the order lists offer, and a position found with indexOf depends on it.
    static const ChoiceTable table({
        {QStringLiteral("protagonist"), QStringLiteral("labels.protagonist"), QColor(0xE0, 0xA2, 0x3A)},
        {QStringLiteral("antagonist"), QStringLiteral("labels.antagonist"), QColor(0xE0, 0x6C, 0x86)},
        {QStringLiteral("supporting"), QStringLiteral("labels.supporting"), QColor(0x5F, 0xAE, 0xE3)},
        {QStringLiteral("minor"), QStringLiteral("labels.minor"), QColor(0x7D, 0x87, 0x96)},
    });
    return table;
}

} // namespace tessaly
