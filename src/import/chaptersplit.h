#pragma once

#include "import/importsource.h"

#include <QList>
#include <QString>

namespace tessaly {

// Whether a line is a chapter heading of a manuscript: "第一章 …" (also 回 and 節, Chinese or
// Arabic numerals) or "Chapter 12 …", on a line of its own.
bool isChapterHeading(QStringView line);
// How many lines of the text are chapter headings.
qsizetype chapterHeadingCount(const QString &text);
// A whole manuscript is split by default when it has at least this many headings.
inline constexpr qsizetype kSplitHeadingsThreshold = 3;

// One section per chapter heading in order, titled by the heading line and holding the lines up to
// the next; text before the first heading is a section of its own, titled by the source. A text
// without headings is one section.
QList<ImportSection> splitAtChapterHeadings(const ImportSource &source);

} // namespace tessaly
