/*
 * Builds the table of item types on the first call and returns that same table afterwards; the
 * entries carry an invalid QColor, so they have no colour.
 */
#include "storybible/itemtypes.h"

#include "app/choicetable.h"

namespace tessaly {

const ChoiceTable &itemTypes()
{
    static const ChoiceTable table({
        {QStringLiteral("weapon"), QStringLiteral("labels.weapon"), QColor()},
        {QStringLiteral("artifact"), QStringLiteral("labels.artifact"), QColor()},
        {QStringLiteral("ordinary"), QStringLiteral("labels.ordinary"), QColor()},
        {QStringLiteral("other"), QStringLiteral("labels.other"), QColor()},
    });
    return table;
}

} // namespace tessaly
