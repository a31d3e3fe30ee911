#pragma once

#include "store/deletions.h"
#include "store/record.h"
#include "store/storeresult.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly {

class Database;
struct DownscaledImage;

// The writes of the characters view other than the working copy, each one transaction.
namespace CharacterWrites {

// Characters each followed by its arc (empty stages), to be stored together.
Deletions::Snapshot withArcs(const std::vector<Record> &characters);

// A new relation from `characterId` to `relatedCharacterId`; `type` is the first of the types.
Record newRelation(const QString &bookId, const QString &characterId, const QString &relatedCharacterId,
                   const QStringList &types, const QString &description = {},
                   const QStringList &chapterIds = {});
// The relation without one of its types; with none left it stays, with an empty `type`.
Record withoutType(const Record &relation, const QString &type);
StoreResult deleteRelations(Database &db, const QStringList &relationIds);

// A picture of the character; its caption starts as the file's name.
Record newImage(const QString &characterId, const DownscaledImage &image);

Record newAbility(const QString &bookId, const QString &characterId);
Record newItem(const QString &bookId, const QString &characterId);

} // namespace CharacterWrites

} // namespace tessaly
