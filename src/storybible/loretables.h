#pragma once

namespace tessaly {

class ChoiceTable;

// The pickers of the abilities-and-items view, in picker order.
namespace LoreTables {

const ChoiceTable &abilityTypes();
// Every item type; the characters view offers four of them (itemTypes()).
const ChoiceTable &itemTypes();
const ChoiceTable &itemStatuses();

} // namespace LoreTables

} // namespace tessaly
