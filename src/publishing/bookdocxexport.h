#pragma once

#include "publishing/bookexport.h"

class QIODevice;

namespace tessaly {

// A book as a word-processor document: a heading on a new page for each chapter, its paragraphs
// with bold, italic, underline and strike kept.
class BookDocxExport final
{
public:
    // False (error set) when cancelled or the device refused the bytes.
    static bool write(const Database &db, const BookExportRequest &request, QIODevice &out, QString *error);
};

} // namespace tessaly
