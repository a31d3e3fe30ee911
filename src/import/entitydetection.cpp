/*
 * Finds recurring names in prose, from an AI reply or by local rules, and puts either in a
 * DetectionResult with one list per category. The reply path reads a JSON object and turns its
 * entries into entities. The local path makes three passes, for title terms, ideograph strings and
 * capitalised English names, which add to one shared result; if one of them returns false, the
 * whole detection gives nothing. Both paths end in cleanEntities, which cleans names, merges
 * repeats and sorts, and the local path then cuts each list to its limit.
 */
#include "import/entitydetection.h"

#include "import/importwordlists.h"
#include "import/recurringideographs.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <vector>

namespace tessaly {

namespace {

constexpr qsizetype kLocalLimit = 24;

QString singularKey(EntityCategory category)
{
    switch (category) {
    case EntityCategory::Character:
        return QStringLiteral("character");
    case EntityCategory::Location:
        return QStringLiteral("location");
    case EntityCategory::Ability:
        return QStringLiteral("ability");
    case EntityCategory::Item:
        return QStringLiteral("item");
    case EntityCategory::Faction:
        break;
    }
    return QStringLiteral("faction");
}

// Separators become spaces before the white space is collapsed, so that names they part do not run
// together: 「林風」（劍客） gives "林風 劍客".
QString cleanName(const QString &name)
{
    static const QString separators = QString::fromUtf8("\n\r\t「」『』【】（）()[]<>《》，。！？!?,；;:：");
    QString cleaned = name;
    for (QChar &c : cleaned) {
        if (separators.contains(c))
            c = QLatin1Char(' ');
    }
    return cleaned.simplified();
}

// The order matters: a stop word is dropped even if it is a title term too, while a title term is
// exempt from the length limits. Otherwise both limits must hold, so "Alexander Smith", two words
// but 15 characters, goes. Expects a name already through cleanName, whose single spaces make the
// space count a word count.
bool keepsName(const QString &name)
{
    if (name.isEmpty() || ImportWords::stopWords().contains(name))
        return false;
    if (ImportWords::detectionTitleTerms().contains(name))
        return true;
    return name.size() <= 12 && name.count(QLatin1Char(' ')) < 3;
}

// A missing field, a null or a value of another type gives nullopt; an empty string counts as
// present.
std::optional<QString> optionalText(const Record &entry, const char *field)
{
    const auto found = entry.find(field);
    if (found == entry.end() || !found->is_string())
        return std::nullopt;
    return fromUtf8(found->get_ref<const std::string &>());
}

// A number, or a text that is one ("3" as well as 3); models write both.
std::optional<double> numberOf(const Record &value)
{
    if (value.is_number())
        return value.get<double>();
    if (!value.is_string())
        return std::nullopt;
    bool ok = false;
    const double number = fromUtf8(value.get_ref<const std::string &>()).trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

// The first of the two fields that holds a readable number decides, so an unreadable count falls
// through to mentions; with neither, the count is 0.
qint64 entryCount(const Record &entry)
{
    for (const char *field : {"count", "mentions"}) {
        const auto found = entry.find(field);
        const std::optional<double> number = found != entry.end() ? numberOf(*found) : std::nullopt;
        // Held to a range a count can have, whatever number the reply gives.
        if (number)
            return static_cast<qint64>(std::clamp(*number, 0.0, 1e15));
    }
    return 0;
}

// A name as text; a model that names an entity 007 or 1984 writes a number.
QString entryName(const Record &entry)
{
    const auto found = entry.find("name");
    if (found != entry.end() && found->is_number())
        return fromUtf8(found->dump());
    return textField(entry, "name").trimmed();
}

QList<DetectedEntity> replyEntities(const Record &reply, EntityCategory category)
{
    // The singular key is tried only when the plural one is absent; a plural key holding something
    // other than an array gives an empty list.
    auto list = reply.find(toUtf8(entityCategoryKey(category)));
    if (list == reply.end())
        list = reply.find(toUtf8(singularKey(category)));
    QList<DetectedEntity> entities;
    if (list == reply.end() || !list->is_array())
        return entities;
    for (const Record &entry : *list) {
        if (!entry.is_object())
            continue;
        DetectedEntity entity;
        entity.category = category;
        entity.name = entryName(entry);
        entity.count = entryCount(entry);
        entity.context = optionalText(entry, "context");
        entity.description = optionalText(entry, "description");
        entity.owner = optionalText(entry, "owner");
        entities.append(entity);
    }
    return entities;
}

// Each term's occurrences without overlaps, as countOccurrences counts them, in one pass over the
// text: at each place only the terms starting with its character are compared.
bool addTitleTerms(const QString &text, DetectionProgress &progress, DetectionResult &result)
{
    const QStringList &terms = ImportWords::detectionTitleTerms();
    // One bit for each UTF-16 unit, so a place where no term can start costs a single lookup.
    // front() requires that no term is empty.
    std::bitset<0x10000> starts;
    for (const QString &term : terms)
        starts.set(term.front().unicode());
    std::vector<qint64> counts(size_t(terms.size()), 0);
    std::vector<qsizetype> free(size_t(terms.size()), 0); // where each term may next be found
    progress.beginStage(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!progress.at(at))
            return false;
        if (!starts.test(text.at(at).unicode()))
            continue;
        const QStringView rest = QStringView(text).sliced(at);
        for (size_t i = 0; i < counts.size(); ++i) {
            // A two-character term "AA" in "AAA" is counted at 0 and may next be found at 2, so
            // the overlapping one at 1 is passed over and the count is 1. Each term has its own
            // free position, so a term inside a longer one is counted as well.
            if (at >= free[i] && rest.startsWith(terms.at(qsizetype(i)))) {
                ++counts[i];
                free[i] = at + terms.at(qsizetype(i)).size();
            }
        }
    }
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] >= 2)
            result.of(EntityCategory::Character)
                .append({EntityCategory::Character, terms.at(qsizetype(i)), counts[i],
                         QStringLiteral("稱謂角色"), QStringLiteral("由本地規則偵測到的常見稱謂角色。"),
                         std::nullopt});
    }
    return true;
}

// The order of the tests settles strings that fit several categories: one with both a location and
// an item character is a Location. Faction looks at the last character only, so the name must not
// be empty. What fits nothing is taken for a Character.
EntityCategory categoryOfString(QStringView name)
{
    const auto containsAny = [name](const QString &characters) {
        return std::any_of(name.begin(), name.end(), [&](QChar c) { return characters.contains(c); });
    };
    for (const QString &word : ImportWords::abilityWords()) {
        if (name.contains(word))
            return EntityCategory::Ability;
    }
    if (ImportWords::factionCharacters().contains(name.back()))
        return EntityCategory::Faction;
    if (containsAny(ImportWords::locationCharacters()))
        return EntityCategory::Location;
    if (containsAny(ImportWords::itemCharacters()))
        return EntityCategory::Item;
    return EntityCategory::Character;
}

QString describeCategory(EntityCategory category)
{
    switch (category) {
    case EntityCategory::Location:
        return QStringLiteral("由重複地名與場景詞推測。");
    case EntityCategory::Ability:
        return QStringLiteral("由重複招式或力量詞推測。");
    case EntityCategory::Item:
        return QStringLiteral("由重複物件名詞推測。");
    case EntityCategory::Faction:
        return QStringLiteral("由重複門派或組織名稱推測。");
    case EntityCategory::Character:
        break;
    }
    return QStringLiteral("由重複專有名詞與稱謂角色推測。");
}

constexpr quint32 kRecurring = 3;

// piece only views its characters, so the text behind it must stay alive and unchanged until addTo
// copies it into a string.
struct Recurring
{
    quint32 count;
    QStringView piece;
};

// The recurring strings of each category, of which only the most frequent are offered.
class RecurringStrings
{
public:
    void add(QStringView piece, quint32 count)
    {
        // Title terms are left out because addTitleTerms has counted them already; here they could
        // turn up a second time, even under another category.
        if (count < kRecurring || ImportWords::detectionTitleTerms().contains(piece) ||
            ImportWords::stopWords().contains(piece))
            return;
        m_found[size_t(categoryOfString(piece))].push_back({count, piece});
    }

    // The most frequent of each category (by count, then name), as many as are offered.
    void addTo(DetectionResult &result)
    {
        const auto before = [](const Recurring &a, const Recurring &b) {
            return a.count != b.count ? a.count > b.count : a.piece < b.piece;
        };
        for (const EntityCategory category : kEntityCategories) {
            std::vector<Recurring> &found = m_found[size_t(category)];
            // Only the offered entries are sorted and copied: of 1000 strings in a category, 24.
            // Ties in count are settled by the text, so the choice does not depend on the order in
            // which strings were found.
            const auto offered = found.begin() + std::min<qsizetype>(kLocalLimit, qsizetype(found.size()));
            std::partial_sort(found.begin(), offered, found.end(), before);
            for (auto entry = found.begin(); entry != offered; ++entry)
                result.of(category).append({category, entry->piece.toString(), entry->count, std::nullopt,
                                            describeCategory(category), std::nullopt});
        }
    }

private:
    // Indexed by the enum value of the category, as the lists of DetectionResult are.
    std::array<std::vector<Recurring>, kEntityCategories.size()> m_found;
};

bool addRecurringStrings(const QString &text, DetectionProgress &progress, DetectionResult &result)
{
    // White space is taken out first so that a name broken by a space or a line end is still found
    // whole. The copy also has to outlive found, which holds views.
    QString packed = text;
    packed.removeIf([](QChar c) { return c.isSpace(); });
    RecurringStrings found;
    if (!RecurringIdeographs::find(packed, progress,
                                   [&found](QStringView piece, quint32 count) { found.add(piece, count); }))
        return false;
    found.addTo(result);
    return true;
}

bool addEnglishNames(const QString &text, DetectionProgress &progress, DetectionResult &result)
{
    progress.beginStage(text.size());
    // A match takes at most two words, so "Mary Jane Watson" counts as "Mary Jane" and "Watson".
    static const QRegularExpression pattern(QStringLiteral("\\b[A-Z][a-z]+(?:\\s+[A-Z][a-z]+)?\\b"));
    QHash<QString, qint64> counts;
    QStringList order;
    for (auto matches = pattern.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        if (!progress.at(match.capturedStart()))
            return false;
        const QString name = match.captured();
        // A hash has no fixed order, so the names are also listed by first appearance.
        if (counts[name]++ == 0)
            order.append(name);
    }
    for (const QString &name : order) {
        if (counts.value(name) >= 2)
            result.of(EntityCategory::Character)
                .append({EntityCategory::Character, name, counts.value(name), QStringLiteral("proper noun"),
                         QStringLiteral("Detected from repeated capitalized names in the chapter."),
                         std::nullopt});
    }
    return true;
}

} // namespace

QString entityCategoryKey(EntityCategory category)
{
    // The one plural that does not just add an s. replyEntities reads these keys and toRecord
    // writes them.
    return category == EntityCategory::Ability ? QStringLiteral("abilities") : singularKey(category) + 's';
}

Record DetectionResult::toRecord() const
{
    Record record = Record::object();
    // Every category gets its key, with an empty array when nothing was found; optional fields
    // that are not set are left out, not written as null.
    for (const EntityCategory category : kEntityCategories) {
        Record list = Record::array();
        for (const DetectedEntity &entity : of(category)) {
            Record entry{{"name", toUtf8(entity.name)}, {"count", entity.count}};
            if (entity.context)
                entry["context"] = toUtf8(*entity.context);
            if (entity.description)
                entry["description"] = toUtf8(*entity.description);
            if (entity.owner)
                entry["owner"] = toUtf8(*entity.owner);
            list.push_back(std::move(entry));
        }
        record[toUtf8(entityCategoryKey(category))] = std::move(list);
    }
    return record;
}

// The five field names asked for here are the plural keys replyEntities looks up, so the two must
// change together. No count field is asked for, so entries may come without one and get 0 from
// entryCount.
QString entityDetectionSystemPrompt()
{
    return QStringLiteral(
        "你是一個專業的中文小說分析師。請分析以下章節內容，找出所有重複出現的專有名詞並分類。"
        "只列出出現 2 次或以上的詞彙。即使是次要角色與稱謂角色，例如媽媽、爸爸、師父、掌門、"
        "店小二，也要列出。角色 name 欄位只能放短名稱，不可以放整句描述；描述請放到 "
        "description。請用 JSON 回答，欄位只能包含 characters、locations、abilities、items、"
        "factions。");
}

QList<DetectedEntity> cleanEntities(const QList<DetectedEntity> &entities)
{
    QList<DetectedEntity> kept;
    // Maps category and cleaned name to the entity's index in kept.
    QHash<QString, qsizetype> byName;
    for (DetectedEntity entity : entities) {
        entity.name = cleanName(entity.name);
        if (!keepsName(entity.name))
            continue;
        const QString key =
            QString::number(static_cast<int>(entity.category)) + QLatin1Char(':') + entity.name;
        const auto found = byName.constFind(key);
        if (found == byName.cend()) {
            byName.insert(key, kept.size());
            kept.append(entity);
        } else if (entity.count > kept.at(*found).count) {
            // Repeats are not added up: 林風 with 3 and 「林風」 with 5 become one entity with 5, which
            // brings its own context and description along. On equal counts the first stays.
            kept[*found] = entity;
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const DetectedEntity &a, const DetectedEntity &b) {
        if (a.count != b.count)
            return a.count > b.count;
        return a.name < b.name;
    });
    return kept;
}

std::optional<DetectionResult> parseDetectionReply(const QString &reply)
{
    // Skips whatever the model wrote around the object, such as an introduction or a code fence.
    // Without such a pair of braces the whole reply is parsed, and the check for an object
    // decides.
    const qsizetype open = reply.indexOf(QLatin1Char('{'));
    const qsizetype close = reply.lastIndexOf(QLatin1Char('}'));
    const QString json = open >= 0 && close > open ? reply.mid(open, close - open + 1) : reply;
    const Record parsed = parseRecord(toUtf8(json));
    // An object with none of the expected keys still counts as read and gives five empty lists, so
    // detectChapterEntities does not fall back to the local rules for it.
    if (!parsed.is_object())
        return std::nullopt;
    DetectionResult result;
    for (const EntityCategory category : kEntityCategories)
        result.of(category) = cleanEntities(replyEntities(parsed, category));
    return result;
}

DetectionResult detectEntitiesLocally(const QString &text)
{
    // With an empty control nothing ever asks for a stop, which is what the dereference relies on.
    // The temporary control lives until the call returns, long enough for the reference
    // DetectionProgress keeps.
    return *detectEntitiesLocally(text, DetectionControl());
}

std::optional<DetectionResult> detectEntitiesLocally(const QString &text, const DetectionControl &control)
{
    // The ideograph search has kStages of its own; the other two are the title terms and the
    // English names. The sum has to match the stages begun, or the reported share would be off.
    DetectionProgress progress(control, RecurringIdeographs::kStages + 2);
    DetectionResult result;
    if (!addTitleTerms(text, progress, result) || !addRecurringStrings(text, progress, result) ||
        !addEnglishNames(text, progress, result))
        return std::nullopt;
    // All three passes can add to the Character list, so it may hold more than 24 entries although
    // addTo has already limited its own share. Cleaning comes before the cut, so that merged or
    // dropped names take up no places.
    for (QList<DetectedEntity> &list : result.lists)
        list = cleanEntities(list).mid(0, kLocalLimit);
    progress.finish();
    return result;
}

} // namespace tessaly
