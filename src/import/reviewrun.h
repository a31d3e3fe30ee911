#pragma once

#include "import/importapplier.h"
#include "import/importsuggestion.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// What one "Add selected" of the review did.
struct ReviewRunResult
{
    QStringList applied; // ids of the suggestions written, to be removed from the list
    // The suggestion with a duplicate that stopped the run: the author answers for it first.
    std::optional<QString> duplicateId;
    // A failed write (the suggestion stays): its outcome, for the warning.
    std::optional<StoreResult> failure;
    int characters = 0;
    int world = 0;
    int chapters = 0;
    int items = 0;

    bool addedAny() const { return !applied.isEmpty(); }
};

// Applies the selected suggestions in list order by their targets as new records, and stops at the
// first one with a duplicate.
ReviewRunResult addSelected(ImportApplier &applier, const QList<ImportSuggestion> &suggestions);

} // namespace tessaly
