/*
 * Reads a character's profile data, runs the PDF export and shows on the optional button that it
 * is busy.
 */
#include "storybible/ui/characterprofileexport.h"

#include "app/i18n.h"
#include "export/ui/documentpdfexport.h"
#include "storybible/characterprofile.h"

#include <QAbstractButton>
#include <QPointer>

namespace tessaly {

bool exportCharacterProfile(QWidget *parent, ToastCenter &toasts, const Database &db,
                            const QString &characterId, const QString &typeFilter, QAbstractButton *button)
{
    // Read before the button is touched, so an early return leaves nothing to put back.
    const std::optional<CharacterProfileSources> sources = CharacterProfileSources::read(db, characterId);
    if (!sources)
        return false;
    // The guarded pointer becomes null if the button is destroyed while the export runs, and it
    // starts null when no button is given; both cases skip the button updates.
    const QPointer<QAbstractButton> running(button);
    if (running) {
        running->setText(translate(QStringLiteral("characterProfile.exporting")));
        running->setEnabled(false);
    }
    const bool saved = exportDocumentPdf(parent, toasts, characterProfileFileName(sources->character),
                                         characterProfileDocument(*sources, typeFilter));
    if (running) {
        running->setText(translate(QStringLiteral("characterProfile.exportPdf")));
        running->setEnabled(true);
    }
    return saved;
}

} // namespace tessaly
