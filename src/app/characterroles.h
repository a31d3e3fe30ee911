#pragma once

namespace tessaly {

class ChoiceTable;

// A character's role ("protagonist", "antagonist", "supporting", "minor"), for every view that
// shows one.
const ChoiceTable &characterRoles();

} // namespace tessaly
