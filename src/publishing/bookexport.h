#pragma once

#include "export/exportfiles.h"
#include "publishing/publishedchapters.h"

#include <functional>

namespace tessaly {

// What a book export writes and how it reports: progress is told after each chapter (done of
// total) and answers false to cancel, which leaves no file behind.
struct BookExportRequest
{
    QString bookId;
    ChapterRange range = {};
    PublishingOptions options = {};
    QString author = {}; // the home profile's name, when set
    std::function<bool(int done, int total)> progress = {};
};

enum class BookExportFormat { Epub, Docx, Txt };

// The book exports written to files, each atomically: a failed or cancelled export leaves the
// target as it was.
class BookExport final
{
public:
    static const QString cancelledError;

    static ExportResult write(const Database &db, BookExportFormat format, const BookExportRequest &request,
                              const QString &path);
    // "txt" and the like; nothing for a name no export has.
    static std::optional<BookExportFormat> formatNamed(const QString &name);
    static QString suffix(BookExportFormat format);
};

} // namespace tessaly
