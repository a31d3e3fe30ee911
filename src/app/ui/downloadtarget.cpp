/*
 * Gets a target path, from the save dialog or from an installed answer function, and hands it to
 * the atomic writer. An empty path means cancelled and ends the process before anything is
 * written. Installed answers are swapped in and put back by the lifetime of an object.
 */
#include "app/ui/downloadtarget.h"

#include "app/i18n.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include <utility>

namespace tessaly {

namespace {

std::function<QString(const QString &)> &installedAnswer()
{
    static std::function<QString(const QString &)> answer;
    return answer;
}

} // namespace

QString chooseDownloadTarget(QWidget *parent, const QString &fileName, const QString &filter)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder).filePath(fileName);
    // Checked after the suggestion is built, so the function receives the same path that the
    // dialog would start with.
    if (const auto &answer = installedAnswer())
        return answer(suggested);
    return QFileDialog::getSaveFileName(parent, translate(QStringLiteral("common.saveFileTitle")), suggested,
                                        filter);
}

std::optional<AtomicWriteResult> saveDownload(QWidget *parent, const QString &fileName, const QString &filter,
                                              const std::function<bool(QIODevice &, QString *)> &write)
{
    const QString path = chooseDownloadTarget(parent, fileName, filter);
    // nullopt keeps a cancelled save apart from a failed one, which comes back as an
    // AtomicWriteResult; write is not called here.
    if (path.isEmpty())
        return std::nullopt;
    return writeFileAtomically(path, write);
}

DownloadTargetAnswer::DownloadTargetAnswer(std::function<QString(const QString &)> choose)
    : m_previous(std::exchange(installedAnswer(), std::move(choose)))
{}

// Puts back what was installed before, so nested objects have to end in reverse order of creation.
DownloadTargetAnswer::~DownloadTargetAnswer()
{
    installedAnswer() = std::move(m_previous);
}

} // namespace tessaly
