/*
 * Writes the chapters of the range to the device one after another, converting each from its
 * stored HTML just before it is written, so only one chapter's text is held at a time. Progress is
 * asked after each chapter and can stop the export.
 */
#include "publishing/booktextexport.h"

#include "writing/platformtext.h"

#include <QIODevice>

namespace tessaly {

bool BookTextExport::write(const Database &db, const BookExportRequest &request, QIODevice &out,
                           QString *error)
{
    const std::vector<PublishedChapters::Chapter> chapters =
        PublishedChapters::ofBook(db, request.bookId, request.range);
    PublishingOptions options = request.options;
    // Set on a copy, whatever the stored switch says, since the title lines are what marks off
    // chapters in a single text file.
    options.titleLine = true;
    const int total = int(chapters.size());
    for (int done = 0; done < total; ++done) {
        const PublishedChapters::Chapter &chapter = chapters[size_t(done)];
        const QString text = PlatformText::chapterFromHtml(
            PublishedChapters::content(db, chapter.summary.id).value_or(QString()), options, chapter.number,
            chapter.summary.title);
        // The separator goes before every chapter but the first.
        const QByteArray bytes = (done == 0 ? QString() : QStringLiteral("\n\n")).toUtf8() + text.toUtf8();
        // A short write counts as a failure, not only a negative result.
        if (out.write(bytes) != bytes.size()) {
            *error = out.errorString();
            return false;
        }
        if (request.progress && !request.progress(done + 1, total)) {
            *error = BookExport::cancelledError;
            return false;
        }
    }
    return out.write("\n") == 1;
}

} // namespace tessaly
