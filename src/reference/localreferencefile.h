#pragma once

#include "reference/referencesource.h"

#include <QString>

namespace tessaly {

// Reads a page or text the author saved (.html, .htm, .txt or .md) into a source. Text that is
// not UTF-8 is read as GB18030 or Big5 when one of them reads it without a fault, else refused
// ("invalid_file"); a file without text fails with "no_content".
ReferenceRead readLocalReferenceFile(const QString &path);

} // namespace tessaly
