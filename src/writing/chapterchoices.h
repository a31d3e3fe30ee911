#pragma once

namespace tessaly {

class ChoiceTable;

// A chapter's status (header list texts, badge colours) and mood (mark colours).
const ChoiceTable &chapterStatuses();
const ChoiceTable &chapterMoods();

} // namespace tessaly
