/*
 * Reports a finished deletion or similar step as a success toast and, given an undo, adds an
 * action that runs it and reports its result.
 */
#include "app/undotoast.h"

#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"

namespace tessaly::UndoToast {

void offer(ToastCenter &toasts, std::function<StoreResult()> undo, const QString &failureKey,
           const QString &message)
{
    const QString text = message.isEmpty() ? translate(QStringLiteral("toast.deleted")) : message;
    if (!undo) {
        toasts.success(text);
        return;
    }
    // Runs after offer() has returned: it owns the undo but only points to toasts.
    auto run = [toasts = &toasts, undo = std::move(undo), failureKey] {
        reportStoreResult(*toasts, undo(), failureKey);
    };
    toasts.showWithAction(text, translate(QStringLiteral("common.undo")), std::move(run), ToastKind::Success,
                          durationMs);
}

} // namespace tessaly::UndoToast
