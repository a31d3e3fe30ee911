#pragma once

#include "app/atomicfile.h"

#include <QString>

#include <functional>
#include <optional>

class QIODevice;
class QWidget;

namespace tessaly {

// Offers the save dialog in the documents folder, pre-filled with the file name. Empty when the
// author cancels.
QString chooseDownloadTarget(QWidget *parent, const QString &fileName, const QString &filter);

// Asks where to save, then writes the file atomically (the target holds the old file or the whole
// new one). Nothing when the author cancelled.
std::optional<AtomicWriteResult> saveDownload(QWidget *parent, const QString &fileName, const QString &filter,
                                              const std::function<bool(QIODevice &, QString *error)> &write);

// For tests: while alive, the dialog is answered by choose (given the suggested path).
class DownloadTargetAnswer final
{
public:
    explicit DownloadTargetAnswer(std::function<QString(const QString &suggested)> choose);
    ~DownloadTargetAnswer();
    DownloadTargetAnswer(const DownloadTargetAnswer &) = delete;
    DownloadTargetAnswer &operator=(const DownloadTargetAnswer &) = delete;

private:
    std::function<QString(const QString &)> m_previous;
};

} // namespace tessaly
