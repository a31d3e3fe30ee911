/*
 * Turns source text into import suggestions by way of an extraction record holding lists of
 * characters, locations, chapters and items. localExtraction builds such a record from word lists
 * and patterns, and suggestionsFromExtraction reads one of the same shape. Reading is lenient:
 * missing or mistyped parts count as empty, and entries left without a name or title are dropped.
 * Each suggestion is linked to the book's characters and chapters as it is made, and duplicates
 * are marked once the list is complete. pickShortName is also used when a character is applied.
 */
#include "import/importextraction.h"

#include "import/duplicatematcher.h"
#include "import/importlinks.h"
#include "import/importwordlists.h"
#include "import/sourcetext.h"

#include <QRegularExpression>
#include <QSet>

namespace tessaly {

namespace {

constexpr auto kCaseless = QRegularExpression::CaseInsensitiveOption;

// A field read as text: strings as they are, numbers and flags written out, anything else empty.
QString asText(const Record &value)
{
    if (value.is_string())
        return fromUtf8(value.get_ref<const std::string &>());
    if (value.is_number() || value.is_boolean())
        return fromUtf8(value.dump());
    return {};
}

// An entry that is not an object has no field to find and so reads as empty, which makes the
// adders below skip it.
QString fieldText(const Record &entry, const char *field)
{
    const auto found = entry.find(field);
    return found == entry.end() ? QString() : asText(*found).trimmed();
}

// Returns a reference into the extraction, or to a shared empty array when the list is absent or
// of another type.
const Record &listOf(const Record &extraction, const char *key)
{
    static const Record empty = Record::array();
    if (!extraction.is_object())
        return empty;
    const auto found = extraction.find(key);
    return found != extraction.end() && found->is_array() ? *found : empty;
}

bool hasBreak(const QString &text)
{
    static const QString marks = QString::fromUtf8("，。！？、,.:");
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace() || marks.contains(c); });
}

ImportSuggestion baseSuggestion(const ImportSource &source, const QString &target)
{
    ImportSuggestion suggestion;
    suggestion.id = newRecordId();
    suggestion.sourceId = source.id;
    suggestion.sourceName = source.sourceName;
    suggestion.target = target;
    return suggestion;
}

void link(ImportSuggestion &suggestion, const QStringList &parts, const ImportBook &book)
{
    // The line break keeps the end of one part and the start of the next from running together
    // into a name.
    const QString text = parts.join(QLatin1Char('\n'));
    suggestion.linkedCharacterIds = linkCharacters(text, book.characters);
    suggestion.linkedChapterIds = linkChapters(text, book.chapters);
}

QStringList aliasesOf(const Record &entry)
{
    QStringList aliases;
    const auto found = entry.find("aliases");
    if (found == entry.end() || !found->is_array())
        return aliases;
    for (const Record &alias : *found) {
        const QString text = asText(alias).trimmed();
        if (!text.isEmpty())
            aliases.append(text);
    }
    return aliases;
}

void addCharacters(const ImportSource &source, const Record &extraction, const ImportBook &book,
                   QList<ImportSuggestion> &out)
{
    for (const Record &entry : listOf(extraction, "characters")) {
        const QStringList aliases = aliasesOf(entry);
        const QString description = fieldText(entry, "description");
        const QString name = pickShortName(fieldText(entry, "name"), description, aliases);
        if (name.isEmpty())
            continue;
        ImportSuggestion suggestion = baseSuggestion(source, QStringLiteral("character"));
        suggestion.title = name;
        suggestion.content = description;
        // With no description the aliases stand in, so "A" and "B" show as "A / B".
        suggestion.summary = description.isEmpty() ? aliases.join(QStringLiteral(" / ")) : description;
        // Aliases travel as tags; applying the character turns them back into aliases.
        suggestion.tags = aliases;
        suggestion.role = normalizeRole(fieldText(entry, "role"));
        link(suggestion, QStringList{name, description} + aliases, book);
        out.append(suggestion);
    }
}

void addLocations(const ImportSource &source, const Record &extraction, const ImportBook &book,
                  QList<ImportSuggestion> &out)
{
    for (const Record &entry : listOf(extraction, "locations")) {
        const QString name = fieldText(entry, "name");
        if (name.isEmpty())
            continue;
        ImportSuggestion suggestion = baseSuggestion(source, QStringLiteral("world"));
        suggestion.title = name;
        suggestion.content = suggestion.summary = fieldText(entry, "description");
        suggestion.worldKind = QStringLiteral("location");
        link(suggestion, {name, suggestion.content}, book);
        out.append(suggestion);
    }
}

void addChapters(const ImportSource &source, const Record &extraction, const ImportBook &book,
                 QList<ImportSuggestion> &out)
{
    for (const Record &entry : listOf(extraction, "chapters")) {
        const QString title = fieldText(entry, "title");
        if (title.isEmpty())
            continue;
        ImportSuggestion suggestion = baseSuggestion(source, QStringLiteral("chapter"));
        suggestion.title = title;
        // An extracted chapter brings only a summary, which therefore serves as its content as
        // well.
        suggestion.content = suggestion.summary = fieldText(entry, "summary");
        link(suggestion, {title, suggestion.content}, book);
        out.append(suggestion);
    }
}

void addItems(const ImportSource &source, const Record &extraction, const ImportBook &book,
              QList<ImportSuggestion> &out)
{
    for (const Record &entry : listOf(extraction, "items")) {
        const QString name = fieldText(entry, "name");
        if (name.isEmpty())
            continue;
        ImportSuggestion suggestion = baseSuggestion(source, QStringLiteral("item"));
        suggestion.title = name;
        suggestion.content = fieldText(entry, "description");
        suggestion.ownerName = fieldText(entry, "owner");
        suggestion.summary = suggestion.content.isEmpty() ? suggestion.ownerName : suggestion.content;
        const auto type = entry.find("type");
        // A missing type is passed on as empty text and becomes "other".
        suggestion.itemType = normalizeItemType(type == entry.end() ? QString() : asText(*type));
        link(suggestion, {name, suggestion.ownerName, suggestion.content}, book);
        out.append(suggestion);
    }
}

Record localLocations(const QString &content)
{
    // Matches a word for "at" or "to", then 2 to 12 ideographs and a place ending; only the name
    // is captured, so 到長安城 gives 長安城. The run is greedy and reaches for the last ending within
    // range.
    static const QRegularExpression pattern(QString::fromUtf8(
        "(?:在|到|往|回到)([\\x{4e00}-\\x{9fa5}]{2,12}(?:城|鎮|村|山|林|谷|宮|殿|樓|門|峰|海|州|國|院|寺))"));
    Record locations = Record::array();
    QSet<QString> seen;
    for (auto matches = pattern.globalMatch(content); matches.hasNext();) {
        const QString name = matches.next().captured(1);
        if (!seen.contains(name)) {
            seen.insert(name);
            locations.push_back({{"name", toUtf8(name)}, {"type", "other"}, {"description", ""}});
        }
    }
    return locations;
}

Record localChapters(const QString &content)
{
    static const QRegularExpression heading(QStringLiteral("^#{1,3}\\s+"));
    static const QRegularExpression marker(QString::fromUtf8("^第.{0,8}[章節回篇]"));
    // Taken once from the whole text, so all chapters found here share the same summary.
    const std::string summary = toUtf8(shortSummary(content, 120));
    Record chapters = Record::array();
    for (const QString &line : content.split(QLatin1Char('\n'))) {
        // Stops at twelve chapters; later headings are ignored.
        if (chapters.size() >= 12)
            break;
        QString title = line.trimmed();
        const QRegularExpressionMatch headingMatch = heading.match(title);
        if (!headingMatch.hasMatch() && !marker.match(title).hasMatch())
            continue;
        // Only the heading marks are cut off: "## 第一章" becomes "第一章", while a line found by its
        // chapter marker alone stays whole.
        if (headingMatch.hasMatch())
            title = title.mid(headingMatch.capturedLength());
        chapters.push_back({{"title", toUtf8(title)}, {"summary", summary}});
    }
    return chapters;
}

} // namespace

// The first matching test wins, so their order matters: a section mentioning both 性格 and 劍 is an
// item, because items are tested before characters.
QString classifySection(const QString &title, const QString &content, const QString &defaultTarget)
{
    static const QRegularExpression chapter(
        QString::fromUtf8("第[一二三四五六七八九十0-9]+章|chapter\\s+\\d+"), kCaseless);
    static const QRegularExpression item(
        QString::fromUtf8("(劍|刀|兵器|法寶|法宝|道具|丹藥|丹药|artifact|weapon|item)"), kCaseless);
    static const QRegularExpression character(
        QString::fromUtf8("(姓名|名字|別名|别名|年齡|年龄|背景|外貌|性格|nickname|aliases)"), kCaseless);
    static const QRegularExpression world(
        QString::fromUtf8(
            "(種族|种族|世界觀|世界观|地點|地点|勢力|势力|門派|门派|timeline|location|faction)"),
        kCaseless);
    // Long content is taken as a chapter whatever words it holds, before any pattern is tried.
    if (content.size() > 5000)
        return QStringLiteral("chapter");
    const QString text = title + QLatin1Char('\n') + content;
    if (chapter.match(text).hasMatch())
        return QStringLiteral("chapter");
    if (item.match(text).hasMatch())
        return QStringLiteral("item");
    if (character.match(text).hasMatch())
        return QStringLiteral("character");
    if (world.match(text).hasMatch())
        return QStringLiteral("world");
    return defaultTarget;
}

// Compares exactly, case included, so "Protagonist" becomes "minor"; item types are lowered first.
QString normalizeRole(const QString &value)
{
    static const QStringList roles{QStringLiteral("protagonist"), QStringLiteral("antagonist"),
                                   QStringLiteral("supporting"), QStringLiteral("minor")};
    return roles.contains(value) ? value : QStringLiteral("minor");
}

QString normalizeItemType(const QString &value)
{
    const QString lower = value.toLower();
    if (lower == QLatin1String("weapon") || lower == QLatin1String("artifact") ||
        lower == QLatin1String("pill"))
        return lower;
    if (lower == QLatin1String("ordinary") || lower == QLatin1String("item"))
        return QStringLiteral("ordinary");
    return QStringLiteral("other");
}

// Tries the name, the aliases and then the known title terms found in the text, taking the first
// of at most eight characters without a space or punctuation. Failing that, it takes the first two
// to four ideographs, then the name up to its first break. With no such term, "the old ferryman"
// and alias "Lao" give "Lao"; without the alias, "the". An unbroken Latin name longer than eight
// is returned whole.
QString pickShortName(const QString &name, const QString &description, const QStringList &aliases)
{
    const QString text = name + QLatin1Char('\n') + description;
    QStringList candidates{name};
    candidates += aliases;
    for (const QString &term : ImportWords::importTitleTerms()) {
        if (text.contains(term))
            candidates.append(term);
    }
    for (const QString &candidate : std::as_const(candidates)) {
        const QString trimmed = candidate.trimmed();
        if (!trimmed.isEmpty() && trimmed.size() <= 8 && !hasBreak(trimmed))
            return trimmed;
    }
    static const QRegularExpression ideographs(QStringLiteral("[\\x{4e00}-\\x{9fa5}]{2,4}"));
    // The name comes first in the text, so its ideographs are preferred to those of the
    // description.
    const QRegularExpressionMatch run = ideographs.match(text);
    if (run.hasMatch())
        return run.captured();
    const auto end = std::find_if(name.begin(), name.end(), [](QChar c) { return hasBreak(QString(c)); });
    return QStringView(name.begin(), end).trimmed().toString();
}

// Each known title term that occurs becomes a character, however often it is mentioned. Items are
// not searched for, but their empty list keeps the shape complete.
Record localExtraction(const ImportSource &source)
{
    Record characters = Record::array();
    for (const QString &term : ImportWords::importTitleTerms()) {
        const qsizetype mentions = ImportWords::countOccurrences(source.content, term);
        if (mentions > 0)
            characters.push_back({{"name", toUtf8(term)},
                                  {"role", "minor"},
                                  {"mentions", mentions},
                                  {"description", "稱謂角色"},
                                  {"aliases", Record::array()}});
    }
    return {{"characters", std::move(characters)},
            {"locations", localLocations(source.content)},
            {"chapters", localChapters(source.content)},
            {"items", Record::array()}};
}

// Needed because listOf reads a list of the wrong type as empty; this check tells such a malformed
// extraction from one that found nothing. Missing and null lists are accepted.
bool extractionListsReadable(const Record &extraction)
{
    if (!extraction.is_object())
        return false;
    for (const char *key : {"characters", "locations", "chapters", "items"}) {
        const auto found = extraction.find(key);
        if (found != extraction.end() && !found->is_array() && !found->is_null())
            return false;
    }
    return true;
}

QList<ImportSuggestion> suggestionsFromExtraction(const ImportSource &source, const Record &extraction,
                                                  const ImportBook &book)
{
    QList<ImportSuggestion> suggestions;
    addCharacters(source, extraction, book, suggestions);
    addLocations(source, extraction, book, suggestions);
    addChapters(source, extraction, book, suggestions);
    addItems(source, extraction, book, suggestions);
    // Has to follow all four adders, or suggestions appended later would go unmarked.
    markDuplicates(suggestions, book);
    return suggestions;
}

} // namespace tessaly
