/*
 * Turns a failed store result into a translated text and shows it as a warning toast. Full storage
 * and a read-only store have their own texts, which win over the caller's failureKey.
 */
#include "app/storeresultreport.h"

#include "app/i18n.h"
#include "app/toastcenter.h"

namespace tessaly {

std::optional<QString> storeFailureText(const StoreResult &result, const QString &failureKey)
{
    if (result.ok())
        return std::nullopt;
    if (result.error == StoreError::StorageFull)
        return translate(QStringLiteral("common.storageFull"));
    if (result.error == StoreError::ReadOnly)
        return translate(QStringLiteral("common.readOnly"));
    return translate(failureKey);
}

bool reportStoreResult(ToastCenter &toasts, const StoreResult &result, const QString &failureKey)
{
    const std::optional<QString> text = storeFailureText(result, failureKey);
    if (text)
        toasts.show(*text, ToastKind::Warning);
    // True means the store call succeeded and no toast was shown.
    return !text;
}

} // namespace tessaly
