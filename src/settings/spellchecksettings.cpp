/*
 * Loads, edits and saves the spellcheck record. Loading merges the stored words behind the
 * built-in ones and falls back to the defaults for what it cannot use; saving trims both lists and
 * drops repeats. The add and remove methods change only the object in memory, so a caller loads,
 * edits and then saves for a change to last.
 */
#include "settings/spellchecksettings.h"

#include "app/choicetable.h"
#include "store/settingstable.h"

namespace tessaly {

const QString SpellcheckSettings::settingKey = QStringLiteral("spellcheck.settings");

namespace {

// First occurrence kept.
QStringList withoutDuplicates(const QStringList &words)
{
    // A linear search per word keeps the order of the list, which a set would lose.
    QStringList unique;
    for (const QString &word : words) {
        if (!unique.contains(word))
            unique.append(word);
    }
    return unique;
}

// Trimming comes before the duplicate check, so " 靈石" and "靈石" end up as one word.
QStringList cleaned(const QStringList &words)
{
    QStringList trimmed;
    for (const QString &word : words) {
        const QString text = word.trimmed();
        if (!text.isEmpty())
            trimmed.append(text);
    }
    return withoutDuplicates(trimmed);
}

Record switchesOf(const SpellcheckSettings &settings)
{
    return Record{{"chaptersEnabled", settings.chaptersEnabled},
                  {"scratchpadEnabled", settings.scratchpadEnabled},
                  {"chineseGrammarEnabled", settings.chineseGrammarEnabled},
                  {"englishSpellingEnabled", settings.englishSpellingEnabled}};
}

// Returns the word even when the list already holds it; only blank input gives an empty result.
QString appendTrimmed(QStringList &words, const QString &input)
{
    const QString word = input.trimmed();
    if (!word.isEmpty() && !words.contains(word))
        words.append(word);
    return word;
}

} // namespace

const QStringList &SpellcheckSettings::builtInWords()
{
    // Built on the first call and shared afterwards. The default value of customWords comes from
    // here, so it is ready whenever a settings object is created.
    static const QStringList words =
        QStringLiteral("楚寒舟 黎真 凌修塵 趙元懷 師父 師兄 師妹 師弟 掌門 內功 真氣 劍氣 "
                       "輕功 經脈 丹田 金丹 築基 煉氣 渡劫 飛升 仙人 魔道 正道 邪修 靈力 "
                       "靈根 靈石 武俠 江湖 門派 武林 俠客 刀客 劍客")
            .split(QLatin1Char(' '));
    return words;
}

const ChoiceTable &SpellcheckSettings::englishDictionaries()
{
    static const ChoiceTable table({
        {QStringLiteral("en-US"), QStringLiteral("settings.spellcheck.dictionaryAmerican"), QColor()},
        {QStringLiteral("en-GB"), QStringLiteral("settings.spellcheck.dictionaryBritish"), QColor()},
    });
    return table;
}

SpellcheckSettings SpellcheckSettings::load(const Database &db)
{
    const SpellcheckSettings defaults;
    const Record stored = SettingsTable::readValue(db, settingKey);
    // Without an object there are no fields to merge, so the defaults are returned whole, built-in
    // words included.
    if (!stored.is_object())
        return defaults;
    SpellcheckSettings settings;
    settings.chaptersEnabled = boolField(stored, "chaptersEnabled", defaults.chaptersEnabled);
    settings.scratchpadEnabled = boolField(stored, "scratchpadEnabled", defaults.scratchpadEnabled);
    settings.chineseGrammarEnabled =
        boolField(stored, "chineseGrammarEnabled", defaults.chineseGrammarEnabled);
    settings.englishSpellingEnabled =
        boolField(stored, "englishSpellingEnabled", defaults.englishSpellingEnabled);
    // A missing or unknown dictionary fails the lookup and leaves "en-US" in place.
    const QString dictionary = textField(stored, "englishDictionary");
    if (englishDictionaries().indexOf(dictionary) >= 0)
        settings.englishDictionary = dictionary;
    // The first occurrence wins, so built-in words keep their places: stored "靈石" and "青雲" give
    // the 34 built-in words followed by "青雲" alone.
    settings.customWords = withoutDuplicates(builtInWords() + textListField(stored, "customWords"));
    settings.ignoredWords = withoutDuplicates(textListField(stored, "ignoredWords"));
    return settings;
}

StoreResult SpellcheckSettings::save(Database &db, const SpellcheckSettings &settings)
{
    Record value = switchesOf(settings);
    // Written only when it is not the default, so the record of everyone else keeps its shape.
    if (settings.englishDictionary != SpellcheckSettings().englishDictionary)
        value["englishDictionary"] = toUtf8(settings.englishDictionary);
    value["customWords"] = textList(cleaned(settings.customWords));
    value["ignoredWords"] = textList(cleaned(settings.ignoredWords));
    return SettingsTable::writeSetting(db, settingKey, value);
}

QString SpellcheckSettings::addCustomWord(const QString &input)
{
    return appendTrimmed(customWords, input);
}

QString SpellcheckSettings::addIgnoredWord(const QString &input)
{
    return appendTrimmed(ignoredWords, input);
}

bool SpellcheckSettings::removeCustomWord(const QString &word)
{
    // The match is exact and untrimmed, so pass the word as it stands in the list.
    return customWords.removeAll(word) > 0;
}

} // namespace tessaly
