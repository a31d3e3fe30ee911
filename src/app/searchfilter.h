#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// Whether a row matches a list's search: every word of the query, in any case, is found in one
// of the row's texts. An empty query matches every row.
bool matchesSearch(const QStringList &texts, const QString &query);

} // namespace tessaly
