#pragma once

#include "store/storeresult.h"

#include <QString>

class QDialog;
class QDialogButtonBox;

namespace tessaly {

class ToastCenter;

// What the library's dialogs share: their button row and how a failed write is told.
class LibraryDialogs final
{
public:
    // "Cancel" and the given accepting button, which is the default.
    static QDialogButtonBox *buttons(QDialog *dialog, const QString &acceptText);
    static void reportFailure(ToastCenter &toasts, StoreError error);
};

} // namespace tessaly
