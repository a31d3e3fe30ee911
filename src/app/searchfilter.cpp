/*
 * Looks for each word on its own and stops at the first one missing, so "ann red" matches a row
 * with the texts "Anna" and "Dark red".
 */
#include "app/searchfilter.h"

#include <algorithm>

namespace tessaly {

bool matchesSearch(const QStringList &texts, const QString &query)
{
    const QStringList words = query.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        const bool found = std::any_of(texts.begin(), texts.end(), [&word](const QString &text) {
            return text.contains(word, Qt::CaseInsensitive);
        });
        if (!found)
            return false;
    }
    return true;
}

} // namespace tessaly
