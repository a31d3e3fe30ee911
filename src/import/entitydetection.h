#pragma once

#include "import/detectionprogress.h"
#include "store/record.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace tessaly {

enum class EntityCategory { Character, Location, Ability, Item, Faction };

// A name found in prose, with how often it occurs.
struct DetectedEntity
{
    EntityCategory category = EntityCategory::Character;
    QString name;
    qint64 count = 0;
    std::optional<QString> context;
    std::optional<QString> description;
    std::optional<QString> owner;

    bool operator==(const DetectedEntity &) const = default;
};

// One list per category.
struct DetectionResult
{
    std::array<QList<DetectedEntity>, 5> lists;

    QList<DetectedEntity> &of(EntityCategory category) { return lists.at(static_cast<size_t>(category)); }
    const QList<DetectedEntity> &of(EntityCategory category) const
    {
        return lists.at(static_cast<size_t>(category));
    }
    // {"characters": […], "locations": […], "abilities": […], "items": […], "factions": […]}, each
    // entry {name, count} plus context, description and owner where present.
    Record toRecord() const;
};

inline constexpr std::array kEntityCategories{EntityCategory::Character, EntityCategory::Location,
                                              EntityCategory::Ability, EntityCategory::Item,
                                              EntityCategory::Faction};
// "characters", "locations", "abilities", "items", "factions".
QString entityCategoryKey(EntityCategory category);

// The instruction sent with chapter text when the AI is asked for recurring names.
QString entityDetectionSystemPrompt();
// Chapter detection sends at most this many characters.
inline constexpr qsizetype kDetectionPromptLimit = 120000;

// Names cleaned of brackets and punctuation; empty names, stop words and (but for role titles)
// names over 12 characters or three words dropped; one entity per name, the most frequent;
// ordered by count descending, then name.
QList<DetectedEntity> cleanEntities(const QList<DetectedEntity> &entities);

// Reads an AI reply: the JSON object between its first "{" and last "}", each category under its
// plural or singular key. None when no JSON object can be read.
std::optional<DetectionResult> parseDetectionReply(const QString &reply);

// Rule-based detection: role titles seen twice, ideograph strings seen three times classified by
// their characters, capitalised English names seen twice; at most 24 per category.
DetectionResult detectEntitiesLocally(const QString &text);
// The same, telling control how far it has come; nothing once control says stop.
std::optional<DetectionResult> detectEntitiesLocally(const QString &text, const DetectionControl &control);

} // namespace tessaly
