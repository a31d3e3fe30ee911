/*
 * Puts up a modal warning with three buttons and turns the click into an UnsavedTextAnswer. It
 * neither copies nor saves the text; the answer only carries the choice and, for a save, the file
 * path.
 */
#include "app/ui/unsavedtextquestion.h"

#include "app/i18n.h"
#include "app/ui/featureview.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tessaly {

namespace {

// Builds the path offered in the save dialog. Characters that Windows forbids in file names each
// become an underscore, so "Act 1/2: End" is offered as "Act 1_2_ End.txt" in the documents
// folder.
QString suggestedFile(const QString &name)
{
    QString stem = name.trimmed();
    stem.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])")), QStringLiteral("_"));
    // A name of blanks alone is empty after trimming and would leave just ".txt".
    if (stem.isEmpty())
        stem = QStringLiteral("Tessaly");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(stem + QStringLiteral(".txt"));
}

} // namespace

UnsavedTextAnswer askAboutUnsavedText(QWidget *parent, const UnsavedText &unsaved)
{
    QMessageBox box(QMessageBox::Warning, translate(QStringLiteral("frame.unsaved.title")),
                    translate(QStringLiteral("frame.unsaved.text"), {{QStringLiteral("name"), unsaved.name}}),
                    QMessageBox::NoButton, parent);
    QPushButton *copy =
        box.addButton(translate(QStringLiteral("frame.unsaved.copy")), QMessageBox::AcceptRole);
    QPushButton *save =
        box.addButton(translate(QStringLiteral("frame.unsaved.save")), QMessageBox::AcceptRole);
    QPushButton *stay =
        box.addButton(translate(QStringLiteral("frame.unsaved.stay")), QMessageBox::RejectRole);
    box.setDefaultButton(copy);
    // Escape or closing the box then counts as a click on this button, which ends in the default
    // answer, Stay.
    box.setEscapeButton(stay);
    box.exec();
    if (box.clickedButton() == copy)
        return {UnsavedTextAnswer::Choice::CopyAndClose, {}};
    if (box.clickedButton() != save)
        return {};
    const QString file = QFileDialog::getSaveFileName(parent, translate(QStringLiteral("frame.unsaved.save")),
                                                      suggestedFile(unsaved.name));
    // A cancelled file dialog gives an empty path and means Stay too.
    if (file.isEmpty())
        return {};
    return {UnsavedTextAnswer::Choice::SaveAndClose, file};
}

} // namespace tessaly
