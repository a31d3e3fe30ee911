#pragma once

#include "import/importsource.h"

#include <QList>
#include <QSet>
#include <QString>

namespace tessaly {

// Keeps the whole text of long queued sources in files of the data folder, one folder per book,
// as the stored draft holds only their start. A source's file is written once, as its text never
// changes, and goes when the source leaves the queue.
class SourceTextStore final
{
public:
    // folder: where the books' folders go; empty keeps nothing.
    explicit SourceTextStore(QString folder);

    // Writes the files of the sources longer than the draft keeps; a failed write is not
    // reported (the draft still holds their start), and is tried again at the next keep().
    void keep(const QString &bookId, const QList<ImportSource> &sources);
    // Gives the sources their whole texts back where a file holds one.
    void restore(const QString &bookId, QList<ImportSource> &sources) const;
    // Removes the files of the sources no longer queued.
    void prune(const QString &bookId, const QList<ImportSource> &sources);

private:
    // None for an id that is not a record id (the stored draft is outside input).
    QString pathOf(const QString &bookId, const QString &sourceId) const;

    QString m_folder;
    QSet<QString> m_kept;
};

} // namespace tessaly
