#pragma once

#include "store/storeresult.h"

#include <QString>
#include <QStringList>

namespace tessaly {

class ChoiceTable;
class Database;

// The settings record "spellcheck.settings": the four switches and the two word lists.
struct SpellcheckSettings
{
    static const QString settingKey;
    // The English dictionaries offered, American first.
    static const ChoiceTable &englishDictionaries();
    // Four character names, then wuxia and cultivation vocabulary (34 words).
    static const QStringList &builtInWords();

    bool chaptersEnabled = true;
    bool scratchpadEnabled = true;
    bool chineseGrammarEnabled = true;
    bool englishSpellingEnabled = true;
    // "en-US" or "en-GB": the dictionary English words are checked against.
    QString englishDictionary = QStringLiteral("en-US");
    QStringList customWords = builtInWords();
    QStringList ignoredWords;

    bool operator==(const SpellcheckSettings &) const = default;

    // The stored switches over the defaults; the built-in words always come first, followed by
    // the stored words not among them. An unreadable record reads as the defaults.
    static SpellcheckSettings load(const Database &db);
    // Stores both lists trimmed, without empty words or duplicates.
    static StoreResult save(Database &db, const SpellcheckSettings &settings);

    // Appends the trimmed word unless already present. Returns the trimmed word, or an empty
    // text when there was nothing to add.
    QString addCustomWord(const QString &input);
    QString addIgnoredWord(const QString &input);
    // Returns whether the word was in the list.
    bool removeCustomWord(const QString &word);
};

} // namespace tessaly
