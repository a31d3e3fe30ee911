#pragma once

namespace tessaly {

class ChoiceTable;

// A character's role ("protagonist", "antagonist", "supporting", "minor"), for every view that
// shows one; each with the colour of its avatar badge (amber, rose, sky blue, slate grey).
const ChoiceTable &characterRoles();

} // namespace tessaly
