#pragma once

#include "import/importbook.h"
#include "import/importsuggestion.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

// Lower case, white-space runs as single spaces, trimmed.
QString normalizeForMatch(const QString &text);

// Finds the existing record of the book that a suggestion may repeat: one of its target's kind
// whose normalised title or name equals the suggestion's, or (chapters, world entries, items,
// notes) whose normalised text begins with the same 220 characters. The book's records are
// normalised once, so a run over many suggestions costs little per suggestion.
class DuplicateMatcher final
{
public:
    explicit DuplicateMatcher(const ImportBook &book);

    std::optional<SuggestionDuplicate> match(const ImportSuggestion &suggestion) const;

private:
    struct Entry
    {
        QString id;
        QString title;   // as shown: the record's own, else the untitled text
        QString key;     // normalised title or name
        QString opening; // the first 220 characters of the normalised text
        bool hasOpening;
    };
    struct Kind
    {
        QString target;
        std::vector<Entry> entries;
    };

    const Kind *kindOf(const QString &target) const;

    std::vector<Kind> m_kinds;
};

// Sets every suggestion's duplicate by the matcher.
void markDuplicates(QList<ImportSuggestion> &suggestions, const ImportBook &book);

} // namespace tessaly
