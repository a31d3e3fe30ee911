#pragma once

#include "writing/textissue.h"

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
    // The system's en_US dictionary, read once per process and shared by every checker.
    static SpellChecker systemEnglish();
    SpellChecker(const QString &affixPath, const QString &dictionaryPath);

    bool isAvailable() const { return m_dictionary != nullptr; }
    void setAcceptedWords(const QStringList &customWords, const QStringList &ignoredWords);

    QList<TextIssue> check(const QString &text) const;

private:
    explicit SpellChecker(std::shared_ptr<Hunspell> dictionary);
    bool isKnown(const QString &word) const;

    std::shared_ptr<Hunspell> m_dictionary;
    QSet<QString> m_accepted; // folded case
};

} // namespace tessaly
