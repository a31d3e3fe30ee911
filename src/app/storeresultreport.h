#pragma once

#include "store/storeresult.h"

#include <QString>

#include <optional>

namespace tessaly {

class ToastCenter;

// What the author is told about a write: nothing when it was stored; storage full → the common
// storage-full warning; a read-only workspace → the common read-only warning; any other failure →
// the text of the caller's own key (the text tables).
std::optional<QString> storeFailureText(const StoreResult &result, const QString &failureKey);

// Shows the failure text as a warning toast. Returns whether the write was stored: a caller whose
// write failed keeps its working copy, so nothing typed is lost.
bool reportStoreResult(ToastCenter &toasts, const StoreResult &result, const QString &failureKey);

} // namespace tessaly
