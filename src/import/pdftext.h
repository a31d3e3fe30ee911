#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tessaly {

// The text of a PDF: per page its text items in reading order joined by one space, the pages
// joined by a blank line. None when the document cannot be opened, needs a password, has no
// pages, or lost the text of a page to damage. Kangxi radicals and compatibility ideographs are
// read as the unified ideographs they stand for.
std::optional<QString> extractPdfText(const QByteArray &bytes);

} // namespace tessaly
