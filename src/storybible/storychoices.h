#pragma once

namespace tessaly {

class ChoiceTable;

// The enumerations of the story-structure view, in the order its pickers offer them.

// The four acts of a book's main line: "opening", "middle", "climax", "ending".
const ChoiceTable &storyActs();
// A foreshadowing record's status: "resolved", "unresolved".
const ChoiceTable &foreshadowingStatuses();
// A conflict's type: "main", "subplot".
const ChoiceTable &conflictTypes();
// A conflict's status: "active", "resolved", "paused", shown as the values themselves.
const ChoiceTable &conflictStatuses();
// A plot contradiction's severity: "severe", "minor", "review".
const ChoiceTable &contradictionSeverities();
// A plot contradiction's status: "resolved", "unresolved".
const ChoiceTable &contradictionStatuses();

} // namespace tessaly
