/*
 * Stores long source texts as UTF-8 files named by book and source id, and swaps them back in for
 * the shortened texts of a draft. Both keep() and restore() get their file names from pathOf(),
 * where an empty path means the source is skipped. The set of kept paths spares keep() a second
 * write, and prune() takes a path out of it along with the file.
 */
#include "import/sourcetextstore.h"

#include "app/atomicfile.h"
#include "import/importfileloader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace tessaly {

namespace {

bool isRecordId(const QString &id)
{
    // An id that matches holds no slash or dot, so it cannot lead a path out of the store's
    // folder.
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return uuid.match(id).hasMatch();
}

} // namespace

SourceTextStore::SourceTextStore(QString folder)
    : m_folder(std::move(folder))
{}

QString SourceTextStore::pathOf(const QString &bookId, const QString &sourceId) const
{
    if (m_folder.isEmpty() || !isRecordId(bookId) || !isRecordId(sourceId))
        return {};
    return QDir(m_folder).filePath(bookId + QLatin1Char('/') + sourceId + QStringLiteral(".txt"));
}

void SourceTextStore::keep(const QString &bookId, const QList<ImportSource> &sources)
{
    for (const ImportSource &source : sources) {
        const QString path = pathOf(bookId, source.id);
        // A text of exactly kCompactSourceLength characters gets no file; one character more does.
        if (path.isEmpty() || source.content.size() <= kCompactSourceLength || m_kept.contains(path))
            continue;
        QDir().mkpath(QFileInfo(path).path());
        const QByteArray bytes = source.content.toUtf8();
        const AtomicWriteResult written = writeFileAtomically(
            path, [&bytes](QIODevice &file, QString *) { return file.write(bytes) == bytes.size(); });
        if (written.ok)
            m_kept.insert(path);
    }
}

void SourceTextStore::restore(const QString &bookId, QList<ImportSource> &sources) const
{
    for (ImportSource &source : sources) {
        QFile file(pathOf(bookId, source.id));
        if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
            continue;
        // At most the first kCompactSourceLength characters of the draft's text are compared, so a
        // marker after them does not matter.
        const QString whole = QString::fromUtf8(file.readAll());
        // Only the text this draft began: a stale file of another text is left alone.
        if (whole.startsWith(source.content.left(kCompactSourceLength)))
            source.content = whole;
    }
}

void SourceTextStore::prune(const QString &bookId, const QList<ImportSource> &sources)
{
    // Without the id check, the loop below could delete text files in some other folder.
    if (m_folder.isEmpty() || !isRecordId(bookId))
        return;
    QDir folder(QDir(m_folder).filePath(bookId));
    for (const QString &name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        const QString id = name.chopped(4);
        const bool queued = std::any_of(sources.cbegin(), sources.cend(),
                                        [&](const ImportSource &source) { return source.id == id; });
        // An empty source list therefore clears all of the book's text files.
        if (!queued) {
            folder.remove(name);
            m_kept.remove(folder.filePath(name));
        }
    }
}

} // namespace tessaly
