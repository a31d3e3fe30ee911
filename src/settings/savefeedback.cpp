#include "settings/savefeedback.h"

#include "app/i18n.h"
#include "app/toastcenter.h"

namespace tessaly {

bool reportSaveResult(ToastCenter &toasts, const StoreResult &result)
{
    if (result.ok())
        return true;
    const QString text = result.error == StoreError::StorageFull
                             ? translate(QStringLiteral("common.storageFull"))
                             : translate(QStringLiteral("settings.saveFailed"));
    toasts.show(text, ToastKind::Warning);
    return false;
}

} // namespace tessaly
