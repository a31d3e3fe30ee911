#pragma once

namespace tessaly {

class ChoiceTable;

// The kinds of world entries in display order ("location", "timeline", "faction", "custom").
const ChoiceTable &worldKinds();
// A location's type ("city", "sect", "secret-realm", "other").
const ChoiceTable &locationTypes();
// A faction's alignment ("orthodox", "demonic", "neutral").
const ChoiceTable &factionAlignments();

} // namespace tessaly
