#pragma once

#include "import/importfile.h"
#include "import/importsource.h"
#include "settings/storagecheck.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QStringList>

namespace tessaly {

// A message for the author while files are loaded; text() gives it in the interface language.
struct ImportNotice
{
    enum class Kind { StorageFull, LargeFile, Loaded, CompactDrafts, Failed, Encoding, Repaired, Empty };

    Kind kind = Kind::Failed;
    QString fileName;    // LargeFile, Encoding, Repaired, Empty
    qsizetype count = 0; // Loaded
    bool warning = true;
    QString encoding = {};       // Encoding
    QList<qsizetype> lines = {}; // Repaired

    bool operator==(const ImportNotice &) const = default;
    QString text() const;
};

// Files of this size or larger are announced before they are read.
inline constexpr qint64 kLargeImportFileBytes = 3 * 1024 * 1024;
// Sources longer than this are stored compactly in the draft.
inline constexpr qsizetype kCompactSourceLength = 80000;

// A queue entry for a read file: a new id, the file name, the title (the file name when empty).
ImportSource sourceFromFile(const ImportFileText &file);
// "Loaded n files", and the compact-draft note when a source is long.
QList<ImportNotice> loadedNotices(const QList<ImportSource> &sources);
// What the author should know of one file that was read: the encoding of a text file that was
// not UTF-8, and the lines where damaged bytes were replaced.
QList<ImportNotice> readNotices(const ImportFileText &file);

// Reads the files of one choice one after another on a worker thread, so that the interface
// stays responsive. All or nothing: when one file fails, no source of the choice is given. An
// empty file is no failure: it is left out with its own notice and the others are read.
class ImportFileLoader final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportFileLoader)

public:
    explicit ImportFileLoader(QObject *parent = nullptr);

    // Ignored while a choice is being read, and for no files.
    void loadImportFiles(const QStringList &paths, const StorageEstimate &estimate);
    bool isBusy() const { return m_busy; }
    // Stops after the file being read; the choice ends as not read, with no failure notice.
    void cancel();

Q_SIGNALS:
    void notice(const tessaly::ImportNotice &notice);
    // Before each file: how many of the choice are read, of how many.
    void progressed(qsizetype done, qsizetype total);
    // ok: every file was read, sources holds them in the chosen order; else sources is empty.
    void finished(bool ok, const QList<tessaly::ImportSource> &sources);

private:
    void readNext();
    void fileRead();
    void finish(bool ok);

    QFutureWatcher<ImportFileText> m_watcher;
    QStringList m_paths;
    QList<ImportSource> m_sources;
    qsizetype m_next = 0;
    bool m_busy = false;
    bool m_cancelled = false;
};

} // namespace tessaly
