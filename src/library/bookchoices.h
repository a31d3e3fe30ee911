#pragma once

namespace tessaly {

class ChoiceTable;

// A book's status and category, in the order the book dialog offers them.
const ChoiceTable &bookStatuses();
const ChoiceTable &bookCategories();

} // namespace tessaly
