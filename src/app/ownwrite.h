#pragma once

#include "store/storeresult.h"

#include <functional>

namespace tessaly {

class LiveQuery;

// A write by the owner of a read: the commit does not re-run the read through the store's
// announcement; a stored write re-runs it here, at once and once, so the owner sees what it wrote.
StoreResult writeAndReread(LiveQuery &query, const std::function<StoreResult()> &write);

} // namespace tessaly
