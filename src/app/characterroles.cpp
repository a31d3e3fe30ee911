#include "app/characterroles.h"

#include "app/choicetable.h"

namespace tessaly {

const ChoiceTable &characterRoles()
{
    static const ChoiceTable table({
        {QStringLiteral("protagonist"), QStringLiteral("labels.protagonist"), QColor()},
        {QStringLiteral("antagonist"), QStringLiteral("labels.antagonist"), QColor()},
        {QStringLiteral("supporting"), QStringLiteral("labels.supporting"), QColor()},
        {QStringLiteral("minor"), QStringLiteral("labels.minor"), QColor()},
    });
    return table;
}

} // namespace tessaly
