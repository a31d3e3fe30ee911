/*
 * Builds the Cancel and accept buttons for a dialog and leaves it to the caller to place the row
 * in a layout and connect its signals.
 */
#include "library/ui/librarydialogs.h"

#include "app/i18n.h"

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
    // BookDialog finds the button by this name, so it must not change on one side only.
    accept->setObjectName(QStringLiteral("acceptButton"));
    accept->setDefault(true);
    return box;
}

} // namespace tessaly
