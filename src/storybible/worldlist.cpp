/*
 * Decides what the world entry list, its rows and the timeline strip show, from records passed in.
 * Nothing here reads the database or keeps state: WorldSession filters with worldEntryPasses,
 * orders with changedLater and picks the editor's entry with shownWorldEntry. Display texts are
 * translated at the call, so a result keeps the language it was built in.
 */
#include "storybible/worldlist.h"

#include "app/choicetable.h"
#include "app/i18n.h"
#include "storybible/worldchoices.h"

#include <QCollator>

#include <algorithm>

namespace tessaly {

namespace {

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

bool holds(const std::vector<Record> &entries, const QString &id)
{
    return std::any_of(entries.begin(), entries.end(),
                       [&id](const Record &entry) { return textField(entry, "id") == id; });
}

QString firstOf(const QString &first, const QString &second, const char *fallbackKey)
{
    if (!first.isEmpty())
        return first;
    return second.isEmpty() ? text(fallbackKey) : second;
}

} // namespace

// Each criterion narrows the result; an empty search, tag or character id is skipped, while the
// kind is always compared.
bool worldEntryPasses(const Record &entry, const QString &description, const WorldFilter &filter)
{
    if (textField(entry, "kind") != filter.kind)
        return false;
    if (!filter.search.isEmpty()) {
        // The parts are joined by a space, so a search can run across them: name Jade and category
        // Sect match jade sect.
        const QString haystack =
            QStringList{textField(entry, "name"), textField(entry, "customCategory"), description}
                .join(QLatin1Char(' '))
                .toLower();
        if (!haystack.contains(filter.search.toLower()))
            return false;
    }
    if (!filter.tag.isEmpty()) {
        const QStringList tags = textListField(entry, "tags");
        // The filter sea finds the tag seaside but not Sea.
        if (std::none_of(tags.begin(), tags.end(),
                         [&](const QString &tag) { return tag.contains(filter.tag, Qt::CaseSensitive); }))
            return false;
    }
    return filter.characterId.isEmpty() ||
           textListField(entry, "linkedCharacterIds").contains(filter.characterId);
}

bool changedLater(const Record &a, const Record &b)
{
    // Equal times give false both ways, as a sort comparator must. Text order is time order only
    // while the timestamps share one format and zone.
    return textField(a, "updatedAt") > textField(b, "updatedAt");
}

QString worldEntryName(const Record &entry)
{
    const QString name = textField(entry, "name");
    return name.isEmpty() ? text("worldBuilding.untitledEntry") : name;
}

WorldRow worldRow(const Record &entry)
{
    WorldRow row;
    row.id = textField(entry, "id");
    row.name = worldEntryName(entry);
    const QString kind = textField(entry, "kind");
    if (kind == QLatin1String("timeline")) {
        const QString title = textField(entry, "eventTitle");
        row.subtitle = title.isEmpty() ? text("worldBuilding.timelineEvent") : title;
    } else {
        row.subtitle = worldKinds().textOf(kind);
    }
    for (const QString &tag : textListField(entry, "tags").mid(0, 3))
        row.tags.append(QLatin1Char('#') + tag);
    return row;
}

int countOfKind(const std::vector<Record> &entries, const QString &kind)
{
    return int(std::count_if(entries.begin(), entries.end(),
                             [&kind](const Record &entry) { return textField(entry, "kind") == kind; }));
}

QStringList worldCategories(const std::vector<Record> &entries)
{
    QStringList categories;
    for (const Record &entry : entries) {
        const QString category = textField(entry, "customCategory");
        // The comparison is exact: A, B, A gives A, B, while a and A stay separate.
        if (textField(entry, "kind") == QLatin1String("custom") && !category.isEmpty() &&
            !categories.contains(category))
            categories.append(category);
    }
    return categories;
}

QString shownWorldEntry(const QString &selectedId, const std::vector<Record> &listed,
                        const std::vector<Record> &entries)
{
    // A selected entry that the filter hides is still shown while the book has it, so a filter
    // change does not take it out of the editor.
    if (!selectedId.isEmpty() && (holds(listed, selectedId) || holds(entries, selectedId)))
        return selectedId;
    return listed.empty() ? QString() : textField(listed.front(), "id");
}

std::vector<TimelineBox> timelineBoxes(const std::vector<Record> &entries, const QCollator &collator)
{
    // The pointers refer into entries, which must stay unchanged until the boxes are filled.
    std::vector<std::pair<QString, const Record *>> keyed;
    for (const Record &entry : entries)
        if (textField(entry, "kind") == QLatin1String("timeline"))
            keyed.emplace_back(textField(entry, "timelineDate") + QLatin1Char(' ') +
                                   textField(entry, "timelineEra"),
                               &entry);
    // Stable, so entries with equal keys keep their order in entries. Without a date the key
    // begins with the space, followed by the era.
    std::stable_sort(keyed.begin(), keyed.end(), [&collator](const auto &a, const auto &b) {
        return collator.compare(a.first, b.first) < 0;
    });
    std::vector<TimelineBox> boxes;
    boxes.reserve(keyed.size());
    // The key puts the date before the era, yet the box shows the era and falls back to the date
    // only without one.
    for (const auto &[key, entry] : keyed)
        boxes.push_back({textField(*entry, "id"),
                         firstOf(textField(*entry, "timelineEra"), textField(*entry, "timelineDate"),
                                 "worldBuilding.unscheduled"),
                         firstOf(textField(*entry, "eventTitle"), textField(*entry, "name"),
                                 "worldBuilding.untitledEvent")});
    return boxes;
}

} // namespace tessaly
