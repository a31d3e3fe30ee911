#pragma once

#include <QString>

#include <functional>

class QIODevice;

namespace tessaly {

// A document for the PDF renderer: the title heads the page, the body is HTML built with the
// helpers of documenttext.h, the watermark closes the page and is printed on every PDF page.
struct DocumentPdfInput
{
    QString title;
    QString bodyHtml;
    QString watermark = QStringLiteral("Tessaly");
};

struct DocumentPdfResult
{
    bool ok = false;
    // The progress callback asked to stop; nothing was written.
    bool cancelled = false;
    QString error;
    bool diskFull = false;
    int pages = 0;
};

// Reports done of total pages (0 of total once the layout is done); returning false stops the
// work. Called on the thread that renders.
using DocumentPdfProgress = std::function<bool(int done, int total)>;

// Renders the document as A4 portrait pages of page images (the off-screen page at scale 2, cut
// between lines) with the watermark and "{page} / {pages}" on each. Safe on any thread.
DocumentPdfResult writeDocumentPdf(QIODevice &out, const DocumentPdfInput &input,
                                   const DocumentPdfProgress &progress = {});

// The same, written atomically to a file: the target keeps its old content on failure or cancel.
DocumentPdfResult saveDocumentPdf(const QString &path, const DocumentPdfInput &input,
                                  const DocumentPdfProgress &progress = {});

} // namespace tessaly
