/*
 * Loads a choice of files in sequence and tells the views about it through signals.
 * loadImportFiles starts the chain; readNext starts a read, the watcher's finished signal brings
 * the result to fileRead, and that calls readNext again until the paths run out, a file fails or
 * the choice is cancelled. Each of these ends goes through finish, which resets the state and
 * emits finished once. For three files of which the second is empty, progressed reports 0, 1, 2
 * and 3 of 3, and the Loaded notice counts 2.
 */
#include "import/importfileloader.h"

#include "app/i18n.h"
#include "store/record.h"

#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <utility>

namespace tessaly {

namespace {

// The first few line numbers, with an ellipsis when there are more.
QString lineList(const QList<qsizetype> &lines)
{
    // With 12 lines the first ten are listed and "…" follows; with exactly ten there is no
    // ellipsis.
    constexpr qsizetype shown = 10;
    QStringList numbers;
    for (qsizetype i = 0; i < std::min(shown, lines.size()); ++i)
        numbers.append(QLocale().toString(lines.at(i)));
    return QLocale().createSeparatedList(numbers) + (lines.size() > shown ? QStringLiteral("…") : QString());
}

} // namespace

QString ImportNotice::text() const
{
    switch (kind) {
    case Kind::StorageFull:
        return translate(QStringLiteral("common.storageFull"));
    case Kind::LargeFile:
        return translate(QStringLiteral("import.largeFile"), {{QStringLiteral("name"), fileName}});
    case Kind::Loaded:
        return translate(count == 1 ? QStringLiteral("import.loadedOne")
                                    : QStringLiteral("import.loadedMany"),
                         {{QStringLiteral("n"), count}});
    case Kind::CompactDrafts:
        return translate(QStringLiteral("import.compactDrafts"));
    case Kind::Encoding:
        return translate(QStringLiteral("import.encodingUsed"),
                         {{QStringLiteral("name"), fileName}, {QStringLiteral("encoding"), encoding}});
    case Kind::Repaired:
        return translate(QStringLiteral("import.repairedLines"),
                         {{QStringLiteral("name"), fileName}, {QStringLiteral("lines"), lineList(lines)}});
    case Kind::Empty:
        return translate(QStringLiteral("import.emptyFile"), {{QStringLiteral("name"), fileName}});
    case Kind::Failed:
        break;
    }
    return translate(QStringLiteral("import.failed"));
}

ImportSource sourceFromFile(const ImportFileText &file)
{
    return {newRecordId(), file.fileName, file.title.isEmpty() ? file.fileName : file.title, file.text};
}

QList<ImportNotice> loadedNotices(const QList<ImportSource> &sources)
{
    QList<ImportNotice> notices{{ImportNotice::Kind::Loaded, {}, sources.size(), false}};
    const bool compact = std::any_of(sources.begin(), sources.end(), [](const ImportSource &source) {
        // The length is in UTF-16 units, not bytes, and a source of exactly 80000 is not yet long.
        return source.content.size() > kCompactSourceLength;
    });
    if (compact)
        notices.append({ImportNotice::Kind::CompactDrafts, {}, 0, false});
    return notices;
}

QList<ImportNotice> readNotices(const ImportFileText &file)
{
    QList<ImportNotice> notices;
    // An empty encoding means that the text did not come from decodeText, as with docx and pdf, so
    // there is nothing to announce.
    if (!file.encoding.isEmpty() && file.encoding != QLatin1String("UTF-8")) {
        ImportNotice used{ImportNotice::Kind::Encoding, file.fileName, 0, false};
        used.encoding = file.encoding;
        notices.append(used);
    }
    if (!file.repairedLines.isEmpty()) {
        ImportNotice repaired{ImportNotice::Kind::Repaired, file.fileName};
        repaired.lines = file.repairedLines;
        notices.append(repaired);
    }
    return notices;
}

ImportFileLoader::ImportFileLoader(QObject *parent)
    : QObject(parent)
{
    // One watcher serves the whole chain, so this connection is made once; fileRead runs in the
    // loader's thread, not in the worker's.
    connect(&m_watcher, &QFutureWatcher<ImportFileText>::finished, this, &ImportFileLoader::fileRead);
}

void ImportFileLoader::loadImportFiles(const QStringList &paths, const StorageEstimate &estimate)
{
    if (m_busy || paths.isEmpty())
        return;
    // Set before the first signal goes out, so that a slot that calls loadImportFiles again is
    // turned away. m_next needs no reset here: it starts at 0 and finish puts it back.
    m_busy = true;
    m_cancelled = false;
    m_paths = paths;
    m_sources.clear();
    qint64 total = 0;
    for (const QString &path : paths)
        total += QFileInfo(path).size();
    // Only a warning: reading goes on even when the estimate says that the files will not fit.
    if (wouldOverflow(estimate, total))
        Q_EMIT notice({ImportNotice::Kind::StorageFull, {}, 0, true});
    readNext();
}

void ImportFileLoader::cancel()
{
    if (m_busy)
        m_cancelled = true;
}

void ImportFileLoader::readNext()
{
    // Checked before the end of the list, so a cancel during the last read still discards the
    // whole choice.
    if (m_cancelled) {
        finish(false);
        return;
    }
    Q_EMIT progressed(m_next, m_paths.size());
    if (m_next == m_paths.size()) {
        finish(true);
        return;
    }
    const QFileInfo file(m_paths.at(m_next++));
    if (file.size() >= kLargeImportFileBytes)
        Q_EMIT notice({ImportNotice::Kind::LargeFile, file.fileName(), 0, true});
    // A turn of the event loop first, so that the announcement is drawn before the read starts.
    QTimer::singleShot(0, this,
                       [this, path = file.filePath()] { m_watcher.setFuture(readImportFileAsync(path)); });
}

void ImportFileLoader::fileRead()
{
    const ImportFileText file = m_watcher.result();
    // Must come before the ok() test, which is false for Empty too and would end the whole choice.
    if (file.failure == ImportFileText::Failure::Empty) {
        Q_EMIT notice({ImportNotice::Kind::Empty, file.fileName});
    } else if (!file.ok()) {
        finish(false);
        return;
    } else {
        for (const ImportNotice &read : readNotices(file))
            Q_EMIT notice(read);
        m_sources.append(sourceFromFile(file));
    }
    readNext();
}

void ImportFileLoader::finish(bool ok)
{
    // Copied before the members are cleared. The reset comes before the signals, so a slot on
    // finished finds the loader idle and can start the next choice at once.
    const QList<ImportSource> sources = ok ? m_sources : QList<ImportSource>();
    const bool cancelled = std::exchange(m_cancelled, false);
    m_busy = false;
    m_paths.clear();
    m_sources.clear();
    m_next = 0;
    // A choice of nothing but empty files ends with ok true and no sources: it gets neither the
    // Loaded nor the Failed notice, as each file already had its own.
    if (ok && !sources.isEmpty()) {
        for (const ImportNotice &loaded : loadedNotices(sources))
            Q_EMIT notice(loaded);
    } else if (!ok && !cancelled) {
        Q_EMIT notice({ImportNotice::Kind::Failed, {}, 0, true});
    }
    Q_EMIT finished(ok, sources);
}

} // namespace tessaly
