#pragma once

#include "import/entitydetection.h"
#include "store/record.h"

#include <QString>

#include <vector>

namespace tessaly {

// The book's chapters (in chapter order) as one text for detection: each chapter's title,
// summary and content on their own lines, chapters separated by a blank line.
QString manuscriptText(const std::vector<Record> &chapters);
// Adds one chapter to a manuscript text begun with the chapters before it.
void appendManuscriptChapter(QString &text, const Record &chapter, bool first);

// A detected name offered for adding.
struct CharacterCandidate
{
    DetectedEntity entity;
    bool exists = false; // a character already has it as name or alias
    bool ticked = false;
};

// Names longer than this (trimmed) are not offered.
inline constexpr qsizetype kCandidateNameLimit = 12;

// The detected characters as candidates, in the order given: over-long names dropped, the ones
// matching an existing name or alias (trimmed, in lower case) marked and unticked, others ticked.
std::vector<CharacterCandidate> characterCandidates(const QList<DetectedEntity> &detected,
                                                    const std::vector<Record> &characters);

// The characters to create for the ticked new candidates: name, faction from the context,
// backstory from the description.
std::vector<Record> charactersFromCandidates(const std::vector<CharacterCandidate> &candidates,
                                             const QString &bookId);

} // namespace tessaly
