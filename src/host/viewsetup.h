#pragma once

#include "app/ui/viewregistry.h"

namespace tessaly {

class AiServices;
class BookCounts;
class MainWindow;
class UpdateDayState;

// The view of every key that has one, and what the placeholders of the others declare. The views
// that show the update-day banner read it from updateDays.
ViewRegistry registerViews(AiServices &ai, BookCounts &counts, UpdateDayState &updateDays);

// The platform-stats entry of the window's navigation carries a dot while updateDays says so.
void markUpdateDays(MainWindow &window, UpdateDayState &updateDays);

} // namespace tessaly
