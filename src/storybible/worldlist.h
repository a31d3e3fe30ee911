#pragma once

#include "store/record.h"

#include <QString>
#include <QStringList>

#include <vector>

class QCollator;

namespace tessaly {

// What the world entry list shows (view state, never stored).
struct WorldFilter
{
    QString kind = QStringLiteral("location");
    QString search;      // against name, category and stored HTML, both lower-cased; not trimmed
    QString tag;         // a case-sensitive part of some tag
    QString characterId; // one of linkedCharacterIds; empty for all

    bool operator==(const WorldFilter &) const = default;
};

// One row of the entry list, in display texts of the current language.
struct WorldRow
{
    QString id;
    QString name;     // "Untitled entry" when empty
    QString subtitle; // a timeline entry's event title (or "Timeline event"), else the kind's label
    QStringList tags; // the first three, each as "#tag"

    bool operator==(const WorldRow &) const = default;
};

// One box of the timeline strip.
struct TimelineBox
{
    QString id;
    QString small; // the era, else the date, else "Unscheduled"
    QString large; // the event title, else the name, else "Untitled event"

    bool operator==(const TimelineBox &) const = default;
};

// description: the entry's stored HTML (the list's rows do not hold it).
bool worldEntryPasses(const Record &entry, const QString &description, const WorldFilter &filter);
// The list's order: the newest change first (updatedAt compared as text).
bool changedLater(const Record &a, const Record &b);
WorldRow worldRow(const Record &entry);
// The name or "Untitled entry".
QString worldEntryName(const Record &entry);
int countOfKind(const std::vector<Record> &entries, const QString &kind);
// The distinct non-empty categories of the custom entries, in order of first occurrence.
QStringList worldCategories(const std::vector<Record> &entries);
// The entry the editor shows: the selected one if listed, else the selected one if it is among
// the book's entries, else the first listed, else none.
QString shownWorldEntry(const QString &selectedId, const std::vector<Record> &listed,
                        const std::vector<Record> &entries);
// Every timeline entry, ordered by date + " " + era through the collator (textual: "Year 10"
// before "Year 9").
std::vector<TimelineBox> timelineBoxes(const std::vector<Record> &entries, const QCollator &collator);

} // namespace tessaly
