/*
 * Picks an id from the list order alone; value() gives an empty id where the list has no such row.
 */
#include "app/selectionrule.h"

namespace tessaly::SelectionRule {

QString kept(const QStringList &ids, const QString &selected)
{
    if (!selected.isEmpty() && ids.contains(selected))
        return selected;
    return ids.value(0);
}

QString afterDelete(const QStringList &before, const QString &deleted)
{
    const qsizetype at = before.indexOf(deleted);
    if (at < 0)
        return before.value(0);
    if (at + 1 < before.size())
        return before.at(at + 1);
    // The last row was deleted: of "a", "b" this gives "a", of a lone "a" it asks for -1 and gives
    // no selection.
    return before.value(at - 1);
}

} // namespace tessaly::SelectionRule
