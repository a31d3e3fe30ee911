#pragma once

#include <QString>
#include <QStringList>

namespace tessaly::ImportWords {

// Role titles that name a person in martial-arts and fantasy fiction: those the chapter detection
// looks for, and the shorter list of the import extraction.
const QStringList &detectionTitleTerms();
const QStringList &importTitleTerms();
// Frequent words that are never names.
const QStringList &stopWords();
// Single characters that mark a place, an item or a sect; words that mark a technique.
const QString &locationCharacters();
const QString &itemCharacters();
const QString &factionCharacters();
const QStringList &abilityWords();

// Non-overlapping occurrences of term in text.
qsizetype countOccurrences(QStringView text, QStringView term);

} // namespace tessaly::ImportWords
