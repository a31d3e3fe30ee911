/*
 * Picks the exporter for a format and runs it inside an atomic file write, so the exporters only
 * see a device and never the path. The exporter's false and its error text pass back through the
 * file writer into the ExportResult. The format names are the file suffixes, and both directions
 * of that mapping rest on suffix.
 */
#include "publishing/bookexport.h"

#include "publishing/bookdocxexport.h"
#include "publishing/bookepubexport.h"
#include "publishing/booktextexport.h"
#include "store/database.h"
#include "store/tablenames.h"

namespace tessaly {

const QString BookExport::cancelledError = QStringLiteral("cancelled");

ExportResult BookExport::write(const Database &db, BookExportFormat format, const BookExportRequest &request,
                               const QString &path)
{
    // An unknown book is refused before the target file is touched.
    if (!db.get(Tables::books, request.bookId))
        return {false, QStringLiteral("no book with the id %1").arg(request.bookId), {}};
    const AtomicWriteResult written = writeFileAtomically(path, [&](QIODevice &out, QString *error) {
        switch (format) {
        case BookExportFormat::Txt:
            return BookTextExport::write(db, request, out, error);
        case BookExportFormat::Docx:
            return BookDocxExport::write(db, request, out, error);
        case BookExportFormat::Epub:
            break;
        }
        // Epub leaves the switch and is handled here, so the lambda returns a value on every path.
        return BookEpubExport::write(db, request, out, error);
    });
    return {written.ok, written.error, {}, written.diskFull};
}

std::optional<BookExportFormat> BookExport::formatNamed(const QString &name)
{
    // Compares with the suffixes themselves, so a name and its suffix cannot drift apart. The
    // match is exact: "epub" is found, "EPUB" is not.
    for (BookExportFormat format : {BookExportFormat::Epub, BookExportFormat::Docx, BookExportFormat::Txt})
        if (suffix(format) == name)
            return format;
    return std::nullopt;
}

QString BookExport::suffix(BookExportFormat format)
{
    switch (format) {
    case BookExportFormat::Epub:
        return QStringLiteral("epub");
    case BookExportFormat::Docx:
        return QStringLiteral("docx");
    case BookExportFormat::Txt:
        break;
    }
    return QStringLiteral("txt");
}

} // namespace tessaly
