/*
 * Asks for a path in a file dialog that starts in the documents folder and, for a download, passes
 * the chosen path to the atomic writer. An empty path means cancelled throughout. A
 * DownloadTargetAnswer can stand in for the save dialog, but not for the open dialog.
 */
#include "app/ui/downloadtarget.h"

#include "app/i18n.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTreeView>

#include <utility>

namespace tessaly {

namespace {

std::function<QString(const QString &)> &installedAnswer()
{
    static std::function<QString(const QString &)> answer;
    return answer;
}

// Qt's own dialog opens too small for its name, size, type and date columns.
QString runFileDialog(QWidget *parent, QFileDialog::AcceptMode mode, const QString &title,
                      const QString &path, const QString &filter)
{
    QFileDialog dialog(parent, title, path, filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Width and height are raised separately: a hint of 900 by 480 becomes 900 by 540.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(880, 540)));
    if (auto *files = dialog.findChild<QTreeView *>()) {
        files->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        files->header()->setStretchLastSection(false);
        // Comes after the call for all columns, which would otherwise override it. The name column
        // takes the leftover width, so the last one must not stretch as well.
        files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

QString dialogFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The reported documents location need not exist on disk; the home folder is used then.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString chooseDownloadTarget(QWidget *parent, const QString &fileName, const QString &filter)
{
    const QString suggested = QDir(dialogFolder()).filePath(fileName);
    if (const auto &answer = installedAnswer())
        return answer(suggested);
    return runFileDialog(parent, QFileDialog::AcceptSave, translate(QStringLiteral("common.saveFileTitle")),
                         suggested, filter);
}

QString chooseFileToOpen(QWidget *parent, const QString &title, const QString &filter)
{
    return runFileDialog(parent, QFileDialog::AcceptOpen, title, dialogFolder(), filter);
}

std::optional<AtomicWriteResult> saveDownload(QWidget *parent, const QString &fileName, const QString &filter,
                                              const std::function<bool(QIODevice &, QString *)> &write)
{
    const QString path = chooseDownloadTarget(parent, fileName, filter);
    // Cancelling gives no result at all, so callers can tell it from a write that was tried and
    // failed.
    if (path.isEmpty())
        return std::nullopt;
    return writeFileAtomically(path, write);
}

// Keeps the answer it replaces, so scopes can nest: with A, then B inside it, B's end brings back
// A. They must end in reverse order.
DownloadTargetAnswer::DownloadTargetAnswer(std::function<QString(const QString &)> choose)
    : m_previous(std::exchange(installedAnswer(), std::move(choose)))
{}

DownloadTargetAnswer::~DownloadTargetAnswer()
{
    installedAnswer() = std::move(m_previous);
}

} // namespace tessaly
