#pragma once

#include "writing/textissue.h"

#include <QFuture>
#include <QHash>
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
    // The system's English dictionary ("en-US" or "en-GB"; American when the other is not
    // installed), read once per process on a worker thread (reading it takes most of a second)
    // and shared by every checker made from the result.
    static QFuture<SpellChecker> systemEnglish(const QString &variant = QStringLiteral("en-US"));

    bool isAvailable() const { return m_dictionary != nullptr; }
    void setAcceptedWords(const QStringList &customWords, const QStringList &ignoredWords);

    QList<TextIssue> check(const QString &text) const;
    // Likely meant words for a misspelt one, best first. A word with a capital first letter is
    // also looked up in lower case ("Teh" offers "The" first).
    QStringList suggestions(const QString &word, int limit) const;

private:
    bool isKnown(const QString &word) const;

    std::shared_ptr<Hunspell> m_dictionary;
    QSet<QString> m_accepted; // folded case
    // The dictionary's answers: a block is checked again on every key typed in it, and asking
    // the dictionary is most of that cost. Not shared between threads.
    static constexpr qsizetype knownCapacity = 20000;
    mutable QHash<QString, bool> m_known;
};

} // namespace tessaly
