#pragma once

#include "writing/textissue.h"

#include <QFuture>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

namespace tessaly {

// Finds misspelt English words in a block of text. Only runs of Latin letters are checked; words
// touching digits, words in capitals and web addresses are left alone, and so are the custom and
// ignored words (in any case). Without a dictionary nothing is ever flagged.
class SpellChecker
{
public:
    // Knows no dictionary yet, so it flags nothing.
    SpellChecker() = default;
    SpellChecker(const QString &affixPath, const QString &dictionaryPath);
    // The system's en_US dictionary, read once per process on a worker thread (reading it takes
    // most of a second) and shared by every checker made from the result.
    static QFuture<SpellChecker> systemEnglish();

    bool isAvailable() const { return m_dictionary != nullptr; }
    void setAcceptedWords(const QStringList &customWords, const QStringList &ignoredWords);

    QList<TextIssue> check(const QString &text) const;
    // Likely meant words for a misspelt one, best first.
    QStringList suggestions(const QString &word, int limit) const;

private:
    bool isKnown(const QString &word) const;

    std::shared_ptr<Hunspell> m_dictionary;
    QSet<QString> m_accepted; // folded case
};

} // namespace tessaly
