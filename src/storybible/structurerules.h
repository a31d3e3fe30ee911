#pragma once

#include "store/record.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tessaly {

// The rules of the story-structure view that need no window: which records count as structure,
// the timeline alerts and the outline shown before any AI answer.

// The one act record a book has per act: the book's id, "-" and the act.
QString storyActId(const QString &bookId, const QString &act);

// Whether an arc has a stage that is not blank.
bool arcHasContent(const Record &arc);

// What the book holds of its structure: the view shows its panels only when there is any.
struct StructurePresence
{
    bool acts = false;
    bool foreshadowing = false;
    bool conflicts = false;
    bool contradictions = false;
    bool writtenArc = false;

    bool any() const { return acts || foreshadowing || conflicts || contradictions || writtenArc; }
};

// A chapter's tags as the timeline reads them, in chapter order.
struct ChapterTags
{
    QStringList characters;
    QString firstLocation; // empty when the chapter has no location tag
};

struct TimelineAlert
{
    QString name;
    QString firstLocation;
    QString secondLocation;

    bool operator==(const TimelineAlert &) const = default;
};

// For each character (id order, "name" read), the first two chapters tagged with exactly its
// name: an alert when both have a first location and the two differ.
std::vector<TimelineAlert> timelineAlerts(const std::vector<Record> &characters,
                                          const std::vector<ChapterTags> &chapters);

// The outline before any AI answer: per chapter (title, summary; chapter order) a bullet with
// the label of act min(position, 3), then its title (or structureWord and its number) and its
// summary (or "..."), indented.
QString ruleOutline(const std::vector<Record> &chapters, const std::function<QString(int act)> &actLabel,
                    const QString &structureWord);

} // namespace tessaly
