/*
 * Turns a file on disk into a ReferenceSource in one synchronous call. The extension of its name
 * decides the route: the bytes are decoded to text, then an HTML page goes through
 * readReferenceHtml() while plain text is used nearly as it stands. Both routes end in
 * localSource(), so their sources are filled alike.
 */
#include "reference/localreferencefile.h"

#include "app/i18n.h"
#include "import/textencoding.h"
#include "reference/referencehtml.h"

#include <QFile>
#include <QFileInfo>

namespace tessaly {

namespace {

// The whole ending must match, so "page.html" does not pass for ".htm" and both have to be listed.
// Case is ignored: "PAGE.HTM" passes.
bool hasExtension(const QString &name, std::initializer_list<const char *> extensions)
{
    for (const char *extension : extensions) {
        if (name.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

ReferenceSource localSource(const QFileInfo &file, const QString &title, const QString &content)
{
    ReferenceSource source;
    source.type = QStringLiteral("webpage");
    source.title = title;
    source.siteName = translate(QStringLiteral("ref.file.local"));
    source.content = cutReferenceText(content);
    // Counts the whole text, not the result of cutReferenceText().
    source.contentLength = content.size();
    source.sourceName = file.fileName();
    return source;
}

} // namespace

ReferenceRead readLocalReferenceFile(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const bool html = hasExtension(name, {".html", ".htm"});
    if (!html && !hasExtension(name, {".txt", ".md"}))
        return ReferenceRead::failed(QStringLiteral("invalid_file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReferenceRead::failed(QStringLiteral("invalid_file"));
    const DecodedText decoded = decodeText(file.readAll());
    // A single repaired line is enough to refuse the file.
    if (!decoded.repairedLines.isEmpty())
        return ReferenceRead::failed(QStringLiteral("invalid_file"));
    // The base name drops the last extension only: "notes.v2.md" is "notes.v2".
    const QString baseName = info.completeBaseName();
    if (!html) {
        // Trimming comes before the test for empty, so a file of blank lines counts as having no
        // text.
        const QString text =
            QString(decoded.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
        if (text.isEmpty())
            return ReferenceRead::failed(QStringLiteral("no_content"));
        return {localSource(info, baseName, text), {}};
    }
    PageText page = readReferenceHtml(decoded.text);
    if (page.content.isEmpty())
        return ReferenceRead::failed(QStringLiteral("no_content"));
    ReferenceSource source = localSource(info, page.title.isEmpty() ? baseName : page.title, page.content);
    source.description = page.description;
    return {source, {}};
}

} // namespace tessaly
