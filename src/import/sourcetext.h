#pragma once

#include "import/importsource.h"

#include <QList>
#include <QString>

#include <optional>

namespace tessaly {

// The text of a Markdown heading of level one to three ("# ", "## ", "### "), trimmed; none for
// any other line, a fourth "#" included.
std::optional<QString> sectionHeading(QStringView line);

// The first heading's text, else the first non-blank line, trimmed; else empty.
QString guessSourceTitle(const QString &text);

// Splits a source at its headings. Fewer than two non-blank parts give one section holding the
// whole trimmed content, titled by the last heading seen (or the source's own title).
QList<ImportSection> splitSourceSections(const ImportSource &source);

// White space collapsed and trimmed; longer than limit characters → the first limit and "…".
QString shortSummary(const QString &text, qsizetype limit = 140);

// The stored form of a long draft text: its first limit characters and a marker.
QString truncateForDraft(const QString &text, qsizetype limit);

} // namespace tessaly
