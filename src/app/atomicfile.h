#pragma once

#include <QString>

#include <functional>

class QIODevice;

namespace tessaly {

// Writes a file so that the target holds either its old content or the complete new one: the
// text goes to a temporary file beside it, which is flushed, synced to disk and renamed over the
// target. write returns false (and sets an error text) to abandon the file.
struct AtomicWriteResult
{
    bool ok = false;
    QString error;
    // The failure came from a disk (or quota) with no room left.
    bool diskFull = false;
};

AtomicWriteResult writeFileAtomically(const QString &path,
                                      const std::function<bool(QIODevice &, QString *error)> &write);

} // namespace tessaly
