/*
 * Supplies fixed Chinese word and character lists for rule-based text analysis, and a counter for
 * how often a term occurs. Each list is built on the first call and then returned by reference, so
 * callers share one copy.
 */
#include "import/importwordlists.h"

namespace tessaly::ImportWords {

namespace {
QStringList split(const char *words)
{
    // Words must be separated by exactly one space, since a second one would add an empty entry.
    return QString::fromUtf8(words).split(QLatin1Char(' '));
}
} // namespace

const QStringList &detectionTitleTerms()
{
    static const QStringList terms =
        split("媽媽 爸爸 師父 師兄 師妹 師弟 掌門 長老 大師兄 二師兄 店小二 路人甲 先生 小姐 老師");
    return terms;
}

const QStringList &importTitleTerms()
{
    // Unlike the detection list, this one leaves out 先生, 小姐 and 老師.
    static const QStringList terms =
        split("媽媽 爸爸 師父 師兄 師弟 師妹 掌門 長老 大師兄 二師兄 店小二 路人甲");
    return terms;
}

const QStringList &stopWords()
{
    static const QStringList words = split(
        "自己 不是 可以 沒有 這個 那個 一個 我們 你們 他們 只是 然後 就是 因為 所以 如果 但是 時候 地方");
    return words;
}

const QString &locationCharacters()
{
    static const QString characters = QString::fromUtf8("山閣城鎮谷林宮殿門樓峰島村巷院堂台塔海川湖原");
    return characters;
}

const QString &itemCharacters()
{
    static const QString characters = QString::fromUtf8("劍刀丹令珠符冊卷藥玉印鞭槍");
    return characters;
}

const QString &factionCharacters()
{
    // 門, 宮, 殿, 閣, 堂 and 谷 are location characters too, so one name can match both sets.
    static const QString characters = QString::fromUtf8("門宗派盟會宮殿閣堂谷");
    return characters;
}

const QStringList &abilityWords()
{
    static const QStringList words =
        split("劍氣 輕功 內功 真氣 靈力 掌法 劍法 步法 身法 刀法 拳法 劍訣 秘術 法訣 術式");
    return words;
}

qsizetype countOccurrences(QStringView text, QStringView term)
{
    // An empty term would match without moving the search forward, and the loop would not end.
    if (term.isEmpty())
        return 0;
    qsizetype count = 0;
    // The search resumes behind each match, so "aa" is counted twice in "aaaa", not three times.
    for (qsizetype at = text.indexOf(term); at >= 0; at = text.indexOf(term, at + term.size()))
        ++count;
    return count;
}

} // namespace tessaly::ImportWords
