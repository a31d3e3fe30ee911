/*
 * Builds the records that the characters view stores and, in one case, deletes them. Apart from
 * deleteRelations(), which goes straight to the database, the functions here return plain records
 * and leave the storing to the caller. New records start from RecordDefaults or from a fresh id
 * and time, and the fields tied to the character are then set on top. Relations carry their types
 * twice, as a list and as a single leading type, and both functions that write them keep the two
 * in step.
 */
#include "storybible/characterwrites.h"

#include "app/downscaledimage.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "storybible/relationgroups.h"

namespace tessaly::CharacterWrites {

Deletions::Snapshot withArcs(const std::vector<Record> &characters)
{
    Deletions::Snapshot records;
    for (const Record &character : characters) {
        records.records.push_back({Tables::characters, character});
        // The arc is built from the character's own bookId and id, so both must already be set on
        // the record passed in.
        records.records.push_back(
            {Tables::characterArcs,
             RecordDefaults::characterArc(textField(character, "bookId"), textField(character, "id"))});
    }
    return records;
}

Record newRelation(const QString &bookId, const QString &characterId, const QString &relatedCharacterId,
                   const QStringList &types, const QString &description, const QStringList &chapterIds)
{
    Record relation = RecordDefaults::characterRelation(bookId, characterId);
    relation["relatedCharacterId"] = toUtf8(relatedCharacterId);
    relation["types"] = textList(types);
    // value(0) gives an empty string for an empty list, so a relation without types is stored with
    // an empty type instead of reading past the end.
    relation["type"] = toUtf8(types.value(0));
    relation["description"] = toUtf8(description);
    relation["chapterIds"] = textList(chapterIds);
    return relation;
}

Record withoutType(const Record &relation, const QString &type)
{
    Record changed = relation;
    // relationTypesOf() also covers a relation that has just the single type, so such a record
    // gains a proper list here.
    QStringList types = relationTypesOf(relation);
    types.removeAll(type);
    // Blank entries go too, so that the leading type is a real one. Removing "friend" from
    // ["friend", "", "rival"] leaves ["rival"], and type becomes "rival".
    types.removeAll(QString());
    changed["types"] = textList(types);
    changed["type"] = toUtf8(types.value(0));
    return changed;
}

StoreResult deleteRelations(Database &db, const QStringList &relationIds)
{
    return db.removeMany(Tables::characterRelations, relationIds);
}

Record newImage(const QString &characterId, const DownscaledImage &image)
{
    return {{"id", toUtf8(newRecordId())},    {"ownerType", "character"},
            {"ownerId", toUtf8(characterId)}, {"kind", "image"},
            {"name", toUtf8(image.name)},     {"mimeType", "image/jpeg"},
            {"data", toUtf8(image.dataUrl)},  {"size", image.size},
            {"label", toUtf8(image.name)},    {"createdAt", toUtf8(Clock::nowIso())}};
}

Record newAbility(const QString &bookId, const QString &characterId)
{
    const Record given{{"id", toUtf8(newRecordId())},
                       {"bookId", toUtf8(bookId)},
                       {"characterId", toUtf8(characterId)},
                       {"type", "special"},
                       {"updatedAt", toUtf8(Clock::nowIso())}};
    return RecordDefaults::withDefaults(Tables::abilities, given);
}

Record newItem(const QString &bookId, const QString &characterId)
{
    Record item = RecordDefaults::item(bookId);
    // These three are set after the defaults so that they win over whatever item() put there.
    item["ownerCharacterId"] = toUtf8(characterId);
    item["type"] = "other";
    item["status"] = "owned";
    return item;
}

} // namespace tessaly::CharacterWrites
