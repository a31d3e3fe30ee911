/*
 * Writes the selected suggestions one after another through the applier and gathers the written
 * ids, the counts by target, a failure and the blocking duplicate in one result.
 */
#include "import/reviewrun.h"

namespace tessaly {

namespace {

void count(ReviewRunResult &result, const QString &target)
{
    // A target outside these four, such as "note", raises no counter, though its id still enters
    // applied.
    if (target == QLatin1String("character"))
        ++result.characters;
    else if (target == QLatin1String("world"))
        ++result.world;
    else if (target == QLatin1String("chapter"))
        ++result.chapters;
    else if (target == QLatin1String("item"))
        ++result.items;
}

} // namespace

ReviewRunResult addSelected(ImportApplier &applier, const QList<ImportSuggestion> &suggestions)
{
    ReviewRunResult result;
    for (const ImportSuggestion &suggestion : suggestions) {
        if (!suggestion.selected)
            continue;
        if (suggestion.duplicate) {
            result.duplicateId = suggestion.id;
            break;
        }
        const ApplyOutcome outcome = applier.applyByTarget(suggestion, ImportApplier::How::New);
        if (!outcome.ok()) {
            // A failed write does not end the run, so after several failures the result holds the
            // last one's outcome.
            result.failure = outcome.result;
            continue;
        }
        result.applied.append(suggestion.id);
        count(result, suggestion.target);
    }
    return result;
}

} // namespace tessaly
