/*
 * Supplies the fixed choices of the story-structure pickers as tables of stored value and text
 * key. Each table is a function-local static, built on first use and handed out by const
 * reference, so callers may keep the reference. The order of the entries is the order of the
 * picker.
 */
#include "storybible/storychoices.h"

#include "app/choicetable.h"

namespace tessaly {

namespace {

// Value and key are given separately because the same value can have different texts: "resolved"
// has one key for foreshadowing and another for conflicts. Both must be Latin-1, and the empty
// QColor means no colour.
ChoiceTable::Choice choice(const char *value, const char *textKey)
{
    return {QString::fromLatin1(value), QString::fromLatin1(textKey), QColor()};
}

} // namespace

const ChoiceTable &storyActs()
{
    static const ChoiceTable table({
        choice("opening", "storyStructure.act.opening"),
        choice("middle", "storyStructure.act.middle"),
        choice("climax", "storyStructure.act.climax"),
        choice("ending", "storyStructure.act.ending"),
    });
    return table;
}

const ChoiceTable &foreshadowingStatuses()
{
    static const ChoiceTable table({
        choice("resolved", "storyStructure.status.resolved"),
        choice("unresolved", "storyStructure.status.unresolved"),
    });
    return table;
}

const ChoiceTable &conflictTypes()
{
    static const ChoiceTable table({
        choice("main", "storyStructure.conflict.main"),
        choice("subplot", "storyStructure.conflict.subplot"),
    });
    return table;
}

const ChoiceTable &conflictStatuses()
{
    static const ChoiceTable table({
        choice("active", "storyStructure.conflictStatus.active"),
        choice("resolved", "storyStructure.conflictStatus.resolved"),
        choice("paused", "storyStructure.conflictStatus.paused"),
    });
    return table;
}

const ChoiceTable &contradictionSeverities()
{
    static const ChoiceTable table({
        choice("severe", "storyStructure.severity.severe"),
        choice("minor", "storyStructure.severity.minor"),
        choice("review", "storyStructure.severity.review"),
    });
    return table;
}

const ChoiceTable &contradictionStatuses()
{
    // This is the very same table object, not a copy, so a status added or renamed for
    // foreshadowing changes the contradiction picker as well.
    return foreshadowingStatuses();
}

} // namespace tessaly
