#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// Which row of a list is selected when its rows change. Ids in the list's order; an empty id is
// no selection.
namespace SelectionRule {

// The selection stays while its row is still there, else the first row is selected.
QString kept(const QStringList &ids, const QString &selected);

// After the selected row was deleted: the row that followed it, else the one before it. before
// holds the ids as they were before the delete.
QString afterDelete(const QStringList &before, const QString &deleted);

} // namespace SelectionRule

} // namespace tessaly
