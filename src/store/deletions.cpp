#include "store/deletions.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "store/transaction.h"

namespace tessaly {

namespace {

// Deletes a record together with the picture its imageAssetId names.
StoreResult deleteWithPicture(Database &db, const QString &table, const QString &id)
{
    return db.transact({table, Tables::assets}, [&](Transaction &tx) {
        const std::optional<Record> record = db.get(table, id);
        if (!record)
            return;
        const QString assetId = textField(*record, "imageAssetId");
        if (!assetId.isEmpty())
            tx.remove(Tables::assets, assetId);
        tx.remove(table, id);
    });
}

} // namespace

Deletions::Deleted Deletions::deleteChapter(Database &db, const QString &chapterId)
{
    return deleteRecord(db, Tables::chapters, chapterId);
}

Deletions::Deleted Deletions::deleteRecord(Database &db, const QString &table, const QString &key)
{
    Deleted deleted;
    deleted.result = db.transact({table}, [&](Transaction &tx) {
        if (std::optional<Record> record = db.get(table, key))
            deleted.before.records.push_back({table, std::move(*record)});
        tx.remove(table, key);
    });
    if (!deleted.result.ok())
        deleted.before = {};
    return deleted;
}

StoreResult Deletions::restore(Database &db, const Snapshot &snapshot)
{
    QStringList tables;
    for (const Snapshot::Entry &entry : snapshot.records) {
        if (!tables.contains(entry.table))
            tables.append(entry.table);
    }
    return db.transact(tables, [&](Transaction &tx) {
        for (const Snapshot::Entry &entry : snapshot.records)
            tx.put(entry.table, entry.record);
    });
}

Deletions::Deleted Deletions::deleteCharacter(Database &db, const QString &characterId)
{
    const QString characters = Tables::characters;
    const QString relations = Tables::characterRelations;
    const QString arcs = Tables::characterArcs;
    Deleted deleted;
    const auto keep = [&deleted](const QString &table, const Record &record) {
        deleted.before.records.push_back({table, record});
    };
    deleted.result = db.transact({characters, relations, arcs, Tables::assets}, [&](Transaction &tx) {
        const std::optional<Record> character = db.get(characters, characterId);
        const std::string id = toUtf8(characterId);
        QStringList relationKeys;
        const auto collect = [&](const char *field) {
            for (const Record &relation : db.where(relations, QString::fromLatin1(field), id)) {
                const QString key = textField(relation, "id");
                if (relationKeys.contains(key))
                    continue;
                if (!character ||
                    relation.value("bookId", Record()) == character->value("bookId", Record())) {
                    relationKeys.append(key);
                    keep(relations, relation);
                }
            }
        };
        collect("characterId");
        collect("relatedCharacterId");
        tx.removeMany(relations, relationKeys);

        QStringList pictures;
        for (const Record &asset : db.where(Tables::assets, QStringLiteral("ownerId"), id)) {
            if (textField(asset, "ownerType") == QLatin1String("character")) {
                pictures.append(textField(asset, "id"));
                keep(Tables::assets, asset);
            }
        }
        tx.removeMany(Tables::assets, pictures);

        if (const std::optional<Record> arc = db.firstWhere(arcs, QStringLiteral("characterId"), id)) {
            tx.remove(arcs, textField(*arc, "id"));
            keep(arcs, *arc);
        }
        if (character)
            keep(characters, *character);
        tx.remove(characters, characterId);
    });
    if (!deleted.result.ok())
        deleted.before = {};
    return deleted;
}

StoreResult Deletions::deleteGalleryPicture(Database &db, const QString &characterId, const QString &assetId)
{
    const QString characters = Tables::characters;
    return db.transact({characters, Tables::assets}, [&](Transaction &tx) {
        tx.remove(Tables::assets, assetId);
        std::optional<Record> character = db.get(characters, characterId);
        if (character && textField(*character, "avatarAssetId") == assetId) {
            (*character)["avatarAssetId"] = nullptr;
            (*character)["updatedAt"] = toUtf8(Clock::nowIso());
            tx.put(characters, *character);
        }
    });
}

StoreResult Deletions::deleteWorldEntry(Database &db, const QString &entryId)
{
    return deleteWithPicture(db, Tables::worldEntries, entryId);
}

StoreResult Deletions::deleteWorldCategory(Database &db, const QString &bookId, const QString &category)
{
    const QString entries = Tables::worldEntries;
    return db.transact({entries, Tables::assets}, [&](Transaction &tx) {
        for (const Record &entry : db.where(entries, QStringLiteral("bookId"), toUtf8(bookId))) {
            if (textField(entry, "kind") != QLatin1String("custom") ||
                textField(entry, "customCategory") != category)
                continue;
            if (const QString assetId = textField(entry, "imageAssetId"); !assetId.isEmpty())
                tx.remove(Tables::assets, assetId);
            tx.remove(entries, textField(entry, "id"));
        }
    });
}

StoreResult Deletions::deleteInspirationCard(Database &db, const QString &cardId)
{
    return deleteWithPicture(db, Tables::inspirationCards, cardId);
}

StoreResult Deletions::clearBoard(Database &db, const QString &bookId)
{
    const QString cards = Tables::inspirationCards;
    return db.transact({cards, Tables::assets}, [&](Transaction &tx) {
        const std::vector<Record> bookCards = db.where(cards, QStringLiteral("bookId"), toUtf8(bookId));
        QStringList pictures;
        for (const Record &card : bookCards) {
            const QString assetId = textField(card, "imageAssetId");
            if (!assetId.isEmpty())
                pictures.append(assetId);
        }
        tx.removeMany(Tables::assets, pictures);
        tx.removeMany(cards, recordIds(bookCards));
    });
}

StoreResult Deletions::deletePlatform(Database &db, const QString &platformId)
{
    const QString platforms = Tables::platforms;
    const QString stats = Tables::platformStats;
    return db.transact({platforms, stats}, [&](Transaction &tx) {
        tx.removeMany(stats, recordIds(db.where(stats, QStringLiteral("platformId"), toUtf8(platformId))));
        tx.remove(platforms, platformId);
    });
}

} // namespace tessaly
