#pragma once

#include "publishing/bookexport.h"

class QIODevice;

namespace tessaly {

// A book as UTF-8 text: every chapter's platform-ready text under its title line.
class BookTextExport final
{
public:
    // False (error set) when cancelled or the device refused the bytes.
    static bool write(const Database &db, const BookExportRequest &request, QIODevice &out, QString *error);
};

} // namespace tessaly
