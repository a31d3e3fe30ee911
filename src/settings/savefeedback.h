#pragma once

#include "store/storeresult.h"

namespace tessaly {

class ToastCenter;

// Reports a failed settings write as one warning toast; a full disk gets the storage-full text.
// Returns whether the write succeeded.
bool reportSaveResult(ToastCenter &toasts, const StoreResult &result);

} // namespace tessaly
