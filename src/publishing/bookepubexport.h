#pragma once

#include "publishing/bookexport.h"

class QIODevice;

namespace tessaly {

// A book as an EPUB 3 e-book: one page per chapter under its heading, a navigation document and
// an NCX for older readers, the cover when the book has one.
class BookEpubExport final
{
public:
    // False (error set) when cancelled, the book has no chapters or the device refused the bytes.
    static bool write(const Database &db, const BookExportRequest &request, QIODevice &out, QString *error);
    // "zh-Hant", "zh-Hans" or "en", from a sample of the book's text.
    static QString languageOf(const QString &text);
};

} // namespace tessaly
