#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;

namespace tessaly {

// The button row the library's dialogs share.
class LibraryDialogs final
{
public:
    // "Cancel" and the given accepting button, which is the default.
    static QDialogButtonBox *buttons(QDialog *dialog, const QString &acceptText);
};

} // namespace tessaly
