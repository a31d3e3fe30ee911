/*
 * Reports the result of a settings write under the settings pages' own failure text.
 */
#include "settings/savefeedback.h"

#include "app/storeresultreport.h"

namespace tessaly {

bool reportSaveResult(ToastCenter &toasts, const StoreResult &result)
{
    return reportStoreResult(toasts, result, QStringLiteral("settings.saveFailed"));
}

} // namespace tessaly
