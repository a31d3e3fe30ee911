#include "library/ui/librarydialogs.h"

#include "app/i18n.h"
#include "app/toastcenter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace tessaly {

QDialogButtonBox *LibraryDialogs::buttons(QDialog *dialog, const QString &acceptText)
{
    auto *box = new QDialogButtonBox(dialog);
    QPushButton *cancel = box->addButton(QDialogButtonBox::Cancel);
    cancel->setText(translate(QStringLiteral("common.cancel"), {}, QStringLiteral("Cancel")));
    QPushButton *accept = box->addButton(acceptText, QDialogButtonBox::AcceptRole);
    accept->setObjectName(QStringLiteral("acceptButton"));
    accept->setDefault(true);
    return box;
}

void LibraryDialogs::reportFailure(ToastCenter &toasts, StoreError error)
{
    if (error == StoreError::StorageFull) {
        toasts.show(
            translate(QStringLiteral("common.storageFull"), {},
                      QStringLiteral("Storage is full. Please export a backup and clear older data.")),
            ToastKind::Warning);
        return;
    }
    toasts.show(translate(QStringLiteral("library.saveFailed"), {},
                          QStringLiteral("Saving failed, please try again.")),
                ToastKind::Warning);
}

} // namespace tessaly
