#pragma once

namespace tessaly {

class ChoiceTable;

// An item's type ("weapon", "artifact", "ordinary", "other"), as every item picker offers it.
const ChoiceTable &itemTypes();

} // namespace tessaly
