#include "import/entitydetection.h"

#include "import/importwordlists.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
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

bool isIdeograph(QChar c)
{
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF;
}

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

bool keepsName(const QString &name)
{
    if (name.isEmpty() || ImportWords::stopWords().contains(name))
        return false;
    if (ImportWords::detectionTitleTerms().contains(name))
        return true;
    return name.size() <= 12 && name.count(QLatin1Char(' ')) < 3;
}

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

void addTitleTerms(const QString &text, DetectionResult &result)
{
    for (const QString &term : ImportWords::detectionTitleTerms()) {
        const qsizetype count = ImportWords::countOccurrences(text, term);
        if (count >= 2)
            result.of(EntityCategory::Character)
                .append({EntityCategory::Character, term, count, QStringLiteral("稱謂角色"),
                         QStringLiteral("由本地規則偵測到的常見稱謂角色。"), std::nullopt});
    }
}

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
constexpr qsizetype kLongestString = 5;

// Two ideographs as one key.
quint32 pairAt(const QString &packed, qsizetype at)
{
    return quint32(packed.at(at).unicode()) << 16 | packed.at(at + 1).unicode();
}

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
            const auto offered = found.begin() + std::min<qsizetype>(kLocalLimit, qsizetype(found.size()));
            std::partial_sort(found.begin(), offered, found.end(), before);
            for (auto entry = found.begin(); entry != offered; ++entry)
                result.of(category).append({category, entry->piece.toString(), entry->count, std::nullopt,
                                            describeCategory(category), std::nullopt});
        }
    }

private:
    std::array<std::vector<Recurring>, kEntityCategories.size()> m_found;
};

// How often each pair of ideographs occurs. A book uses a few thousand distinct ideographs, so
// the pairs are counted in a table of one byte a pair indexed by the ideographs' ranks, and only
// counts past 255 go on in a hash; a text with more distinct ideographs than the table allows is
// counted in the hash alone.
class PairCounts
{
public:
    PairCounts(const QString &packed, const std::vector<quint8> &run)
        : m_packed(packed)
    {
        std::vector<bool> present(kIdeographs, false);
        for (const QChar c : packed) {
            if (isIdeograph(c))
                present[size_t(c.unicode() - kFirstIdeograph)] = true;
        }
        m_rank.assign(kIdeographs, 0);
        for (size_t i = 0; i < present.size(); ++i) {
            if (present[i])
                m_rank[i] = quint32(m_distinct++);
        }
        const size_t cells = m_distinct * m_distinct;
        if (cells <= kTableLimit)
            m_table.assign(cells, 0);
        for (qsizetype at = 0; at + 1 < packed.size(); ++at) {
            if (run[size_t(at)] >= 2)
                add(at);
        }
    }

    quint32 count(qsizetype at) const
    {
        if (m_table.empty())
            return m_counts.value(pairAt(m_packed, at));
        const size_t cell = cellAt(at);
        return m_table[cell] < kSaturated ? m_table[cell] : kSaturated + m_counts.value(quint32(cell));
    }

    void forget(qsizetype at)
    {
        if (m_table.empty()) {
            m_counts.remove(pairAt(m_packed, at));
            return;
        }
        const size_t cell = cellAt(at);
        m_table[cell] = 0;
        m_counts.remove(quint32(cell));
    }

private:
    static constexpr size_t kFirstIdeograph = 0x4E00;
    static constexpr size_t kIdeographs = 0x9FFF - kFirstIdeograph + 1;
    // 64 MB at most: some 8,000 distinct ideographs.
    static constexpr size_t kTableLimit = size_t(64) << 20;
    static constexpr quint8 kSaturated = 255;

    size_t cellAt(qsizetype at) const
    {
        return m_rank[m_packed.at(at).unicode() - kFirstIdeograph] * m_distinct +
               m_rank[m_packed.at(at + 1).unicode() - kFirstIdeograph];
    }

    void add(qsizetype at)
    {
        if (m_table.empty()) {
            ++m_counts[pairAt(m_packed, at)];
            return;
        }
        const size_t cell = cellAt(at);
        if (m_table[cell] < kSaturated)
            ++m_table[cell];
        else
            ++m_counts[quint32(cell)];
    }

    const QString &m_packed;
    std::vector<quint32> m_rank;
    size_t m_distinct = 0;
    std::vector<quint8> m_table;
    QHash<quint32, quint32> m_counts; // the pairs themselves, or the table's counts past 255
};

// Strings of two to five ideographs that recur. A string can recur only where both strings one
// shorter inside it do, so each length counts just the places the shorter one left: a whole book
// is counted in a fraction of the time and memory of counting every string at every place, with
// the same counts.
void addRecurringStrings(const QString &text, DetectionResult &result)
{
    QString packed = text;
    packed.removeIf([](QChar c) { return c.isSpace(); });
    const qsizetype size = packed.size();
    // Ideographs from each place onwards, up to the longest string counted.
    std::vector<quint8> run(size_t(size) + 1, 0);
    for (qsizetype at = size - 1; at >= 0; --at) {
        run[size_t(at)] = isIdeograph(packed.at(at))
                              ? quint8(std::min<qsizetype>(run[size_t(at) + 1] + 1, kLongestString))
                              : 0;
    }
    RecurringStrings found;
    // Whether the string of the length being counted that starts here recurs.
    std::vector<quint8> recurs(size_t(size) + 1, 0);
    {
        PairCounts pairs(packed, run);
        for (qsizetype at = 0; at + 1 < size; ++at)
            recurs[size_t(at)] = run[size_t(at)] >= 2 && pairs.count(at) >= kRecurring;
        for (qsizetype at = 0; at + 1 < size; ++at) {
            // Each recurring pair once, at its first place.
            if (recurs[size_t(at)] && pairs.count(at) > 0) {
                found.add(QStringView(packed).mid(at, 2), pairs.count(at));
                pairs.forget(at);
            }
        }
    }
    for (qsizetype length = 3; length <= kLongestString; ++length) {
        QHash<QStringView, quint32> counts;
        for (qsizetype at = 0; at + length <= size; ++at) {
            if (run[size_t(at)] >= length && recurs[size_t(at)] && recurs[size_t(at) + 1])
                ++counts[QStringView(packed).mid(at, length)];
        }
        for (qsizetype at = 0; at < size; ++at) {
            recurs[size_t(at)] = run[size_t(at)] >= length && recurs[size_t(at)] && recurs[size_t(at) + 1] &&
                                 counts.value(QStringView(packed).mid(at, length)) >= kRecurring;
        }
        for (auto entry = counts.cbegin(); entry != counts.cend(); ++entry)
            found.add(entry.key(), entry.value());
    }
    found.addTo(result);
}

void addEnglishNames(const QString &text, DetectionResult &result)
{
    static const QRegularExpression pattern(QStringLiteral("\\b[A-Z][a-z]+(?:\\s+[A-Z][a-z]+)?\\b"));
    QHash<QString, qint64> counts;
    QStringList order;
    for (auto matches = pattern.globalMatch(text); matches.hasNext();) {
        const QString name = matches.next().captured();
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
}

} // namespace

QString entityCategoryKey(EntityCategory category)
{
    return category == EntityCategory::Ability ? QStringLiteral("abilities") : singularKey(category) + 's';
}

Record DetectionResult::toRecord() const
{
    Record record = Record::object();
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
    const qsizetype open = reply.indexOf(QLatin1Char('{'));
    const qsizetype close = reply.lastIndexOf(QLatin1Char('}'));
    const QString json = open >= 0 && close > open ? reply.mid(open, close - open + 1) : reply;
    const Record parsed = parseRecord(toUtf8(json));
    if (!parsed.is_object())
        return std::nullopt;
    DetectionResult result;
    for (const EntityCategory category : kEntityCategories)
        result.of(category) = cleanEntities(replyEntities(parsed, category));
    return result;
}

DetectionResult detectEntitiesLocally(const QString &text)
{
    DetectionResult result;
    addTitleTerms(text, result);
    addRecurringStrings(text, result);
    addEnglishNames(text, result);
    for (QList<DetectedEntity> &list : result.lists)
        list = cleanEntities(list).mid(0, kLocalLimit);
    return result;
}

} // namespace tessaly
