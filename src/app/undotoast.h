#pragma once

#include "store/storeresult.h"

#include <QString>

#include <functional>

namespace tessaly {

class ToastCenter;

namespace UndoToast {

inline constexpr int durationMs = 10000;

// "Deleted", with an "Undo" while the toast shows. undo puts the records back; it holds all it
// needs, as it may run after the view that deleted has gone. A failed undo is reported like any
// failed write, with the text of failureKey. Without an undo, plain "Deleted". message, when
// given, says what was done instead of "Deleted".
void offer(ToastCenter &toasts, std::function<StoreResult()> undo,
           const QString &failureKey = QStringLiteral("toast.error"), const QString &message = {});

} // namespace UndoToast

} // namespace tessaly
