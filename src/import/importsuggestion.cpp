/*
 * Converts a suggestion to a record and back, field by field under the same keys. The two
 * functions have to change together: a key that only one of them knows loses its value on a round
 * trip. An absent duplicate is written as null and read back as an empty optional.
 */
#include "import/importsuggestion.h"

namespace tessaly {

Record ImportSuggestion::toRecord() const
{
    // The null for duplicate keeps the set of keys the same for every suggestion, whether or not
    // it repeats an existing record.
    Record record{{"id", toUtf8(id)},
                  {"sourceId", toUtf8(sourceId)},
                  {"sourceName", toUtf8(sourceName)},
                  {"target", toUtf8(target)},
                  {"title", toUtf8(title)},
                  {"content", toUtf8(content)},
                  {"summary", toUtf8(summary)},
                  {"tags", textList(tags)},
                  {"worldKind", toUtf8(worldKind)},
                  {"customCategory", toUtf8(customCategory)},
                  {"role", toUtf8(role)},
                  {"faction", toUtf8(faction)},
                  {"itemType", toUtf8(itemType)},
                  {"ownerName", toUtf8(ownerName)},
                  {"linkedCharacterIds", textList(linkedCharacterIds)},
                  {"linkedChapterIds", textList(linkedChapterIds)},
                  {"duplicate", nullptr},
                  {"selected", selected}};
    // Assigning to the existing key replaces the null with an object of three strings.
    if (duplicate)
        record["duplicate"] = Record{{"target", toUtf8(duplicate->target)},
                                     {"id", toUtf8(duplicate->id)},
                                     {"title", toUtf8(duplicate->title)}};
    return record;
}

ImportSuggestion ImportSuggestion::fromRecord(const Record &record)
{
    // Target, role and item type are taken as stored; nothing here normalizes them or checks them
    // against the known values.
    ImportSuggestion suggestion;
    suggestion.id = textField(record, "id");
    suggestion.sourceId = textField(record, "sourceId");
    suggestion.sourceName = textField(record, "sourceName");
    suggestion.target = textField(record, "target");
    suggestion.title = textField(record, "title");
    suggestion.content = textField(record, "content");
    suggestion.summary = textField(record, "summary");
    suggestion.tags = textListField(record, "tags");
    suggestion.worldKind = textField(record, "worldKind");
    suggestion.customCategory = textField(record, "customCategory");
    suggestion.role = textField(record, "role");
    suggestion.faction = textField(record, "faction");
    suggestion.itemType = textField(record, "itemType");
    suggestion.ownerName = textField(record, "ownerName");
    suggestion.linkedCharacterIds = textListField(record, "linkedCharacterIds");
    suggestion.linkedChapterIds = textListField(record, "linkedChapterIds");
    const auto duplicate = record.find("duplicate");
    // A missing key and the null written by toRecord both leave the optional empty. The object
    // test has to come before the fields are read, since it also turns away a value of another
    // type.
    if (duplicate != record.end() && duplicate->is_object())
        suggestion.duplicate = SuggestionDuplicate{
            textField(*duplicate, "target"), textField(*duplicate, "id"), textField(*duplicate, "title")};
    // The fallback matches the member's own default, so a record without the key equals a freshly
    // made suggestion in this field.
    suggestion.selected = boolField(record, "selected", true);
    return suggestion;
}

} // namespace tessaly
