#pragma once

#include <QString>

#include <vector>

namespace tessaly {

class Database;

// One entry of the editor's "@" list.
struct ReferenceMention
{
    QString id;
    QString title;    // as stored; may be empty
    QString category; // the first tag other than "ai-reference", or empty
};

inline constexpr int referenceMentionLimit = 8;

// The first eight reference notes usable in the book (its own and those of no book, pinned first,
// then most recently updated) whose title and tags, lower-cased, contain the query.
std::vector<ReferenceMention> findReferenceMentions(const Database &database, const QString &bookId,
                                                    const QString &query);

// The shown title: the stored one or "Untitled reference".
QString referenceMentionTitle(const ReferenceMention &mention);
// The shown category: a preset tag by its label, another tag as it is, none as "Other".
QString referenceCategoryLabel(const QString &tag);

} // namespace tessaly
