#pragma once

#include "app/ui/viewregistry.h"

namespace tessaly {

class AiServices;
class BookCounts;

// The view of every key that has one, and what the placeholders of the others declare.
ViewRegistry registerViews(AiServices &ai, BookCounts &counts);

} // namespace tessaly
