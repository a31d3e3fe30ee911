#pragma once

#include "store/record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace tessaly {

// The saved references as the library lists them: searched, filtered by a tag and counted.

// The preset tags in the order they are offered; each has a label under "ref.tag.<value>".
const QStringList &presetReferenceTags();
// A preset by its label in the interface language, any other tag as it is.
QString referenceTagLabel(const QString &tag);

// Whether the title, content and tags (besides "ai-reference") hold the search text, letter case
// ignored; an empty search matches every reference.
bool matchesReferenceSearch(const Record &reference, const QString &search);
// The references that match the search and carry the tag (any tag when it is empty), in order.
std::vector<Record> filterReferences(const std::vector<Record> &references, const QString &search,
                                     const QString &tag);
// How many references there are, then how many carry each preset, in preset order. The empty
// key stands for all of them.
QList<std::pair<QString, qsizetype>> referenceTagCounts(const std::vector<Record> &references);

// What a collapsed card shows of the content: its first 120 characters, trimmed.
QString referencePreview(const Record &reference);
// A source whose name says it is a video.
bool isVideoReference(const Record &reference);

} // namespace tessaly
