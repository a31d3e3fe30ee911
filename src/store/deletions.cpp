/*
 * Deletes records together with what depends on them, such as pictures, relations, versions and
 * statistics, each deletion in one transaction. Those that return Deleted first gather the doomed
 * records into a snapshot, which restore() can write back later. Reads go through the database and
 * removals through the transaction, but both use the same connection, so the reads see the state
 * being changed. When a transaction fails, its snapshot is emptied, because nothing was deleted.
 */
#include "store/deletions.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/tablenames.h"
#include "store/transaction.h"

#include <QSet>

#include <functional>
#include <iterator>
#include <map>

namespace tessaly {

namespace {

// Deletes a record together with the picture its imageAssetId names.
StoreResult deleteWithPicture(Database &db, const QString &table, const QString &id)
{
    return db.transact({table, Tables::assets}, [&](Transaction &tx) {
        // Read inside the transaction, so the picture removed is the one the record names at that
        // moment. A missing record writes nothing and still counts as success.
        const std::optional<Record> record = db.get(table, id);
        if (!record)
            return;
        const QString assetId = textField(*record, "imageAssetId");
        if (!assetId.isEmpty())
            tx.remove(Tables::assets, assetId);
        tx.remove(table, id);
    });
}

// The owner types of pictures, by the table of the record that owns them.
const char *pictureOwnerType(const QString &table)
{
    if (table == Tables::books)
        return "book";
    if (table == Tables::characters)
        return "character";
    if (table == Tables::worldEntries)
        return "world";
    if (table == Tables::inspirationCards)
        return "inspiration";
    // Null means that records of this table own no pictures, and collectPictures() passes over
    // them.
    return nullptr;
}

// Tables whose records never belong to one book through a bookId.
bool sharedTable(const QString &table)
{
    // bookRecords() skips these: it adds the book itself, and pictures are found through their
    // owners. Series and settings stay when a book goes.
    return table == Tables::series || table == Tables::books || table == Tables::assets ||
           table == Tables::settings;
}

void collectPictures(const Database &db, Deletions::Snapshot &snapshot)
{
    QSet<QString> taken;
    // The loop appends to the list it walks, so the number of owners is fixed beforehand. Entries
    // are reached by index because appending may move them in memory.
    const std::size_t owners = snapshot.records.size();
    for (std::size_t i = 0; i < owners; ++i) {
        const char *ownerType = pictureOwnerType(snapshot.records[i].table);
        if (!ownerType)
            continue;
        const Record ownerId = snapshot.records[i].record.value("id", Record());
        for (Record &asset : db.where(Tables::assets, QStringLiteral("ownerId"), ownerId)) {
            const QString id = textField(asset, "id");
            // The owner's id alone is not enough: a picture whose ownerType names another kind of
            // record is left out even if the ids are equal. The set keeps a picture from entering
            // the snapshot twice.
            if (textField(asset, "ownerType") == QLatin1String(ownerType) && !taken.contains(id)) {
                taken.insert(id);
                snapshot.records.push_back({Tables::assets, std::move(asset)});
            }
        }
    }
}

// Versions carry the bookId of their chapter; older ones may name only the chapter.
void collectVersions(const Database &db, Deletions::Snapshot &snapshot)
{
    // Starts with the versions already found by their bookId, so the search by chapter below adds
    // just those that were missed.
    QSet<QString> taken;
    for (const Deletions::Snapshot::Entry &entry : snapshot.records) {
        if (entry.table == Tables::chapterVersions)
            taken.insert(textField(entry.record, "id"));
    }
    // Fixed before the loop, which appends versions to the same list.
    const std::size_t owners = snapshot.records.size();
    for (std::size_t i = 0; i < owners; ++i) {
        if (snapshot.records[i].table != Tables::chapters)
            continue;
        const Record chapterId = snapshot.records[i].record.value("id", Record());
        for (Record &version : db.where(Tables::chapterVersions, QStringLiteral("chapterId"), chapterId)) {
            if (!taken.contains(textField(version, "id"))) {
                taken.insert(textField(version, "id"));
                snapshot.records.push_back({Tables::chapterVersions, std::move(version)});
            }
        }
    }
}

// Removes what collect finds, reading it inside the same transaction as the removal.
Deletions::Deleted deleteCollected(Database &db, const std::function<Deletions::Snapshot()> &collect)
{
    // Which tables are affected is not known until collect has run, so the transaction covers all
    // of them. The change signal still names just the tables that were written.
    QStringList tables;
    for (const TableSchema &table : Schema::tables())
        tables.append(table.name);
    Deletions::Deleted deleted;
    deleted.result = db.transact(tables, [&](Transaction &tx) {
        deleted.before = collect();
        // Keys are grouped so that each table is emptied in one call. A book with three chapters
        // and two pictures gives three groups, of one, three and two keys. The key field comes
        // from the schema, as it need not be the same in each table.
        std::map<QString, QStringList> keys;
        for (const Deletions::Snapshot::Entry &entry : deleted.before.records) {
            const TableSchema *schema = Schema::table(entry.table);
            keys[entry.table].append(textField(entry.record, schema->keyField.toStdString()));
        }
        for (const auto &[table, tableKeys] : keys)
            tx.removeMany(table, tableKeys);
    });
    if (!deleted.result.ok())
        deleted.before = {};
    return deleted;
}

} // namespace

// Gathers without deleting anything; an unknown book gives an empty snapshot. Called from
// deleteCollected(), its reads join the running transaction.
Deletions::Snapshot Deletions::bookRecords(const Database &db, const QString &bookId)
{
    Snapshot snapshot;
    const std::optional<Record> book = db.get(Tables::books, bookId);
    if (!book)
        return snapshot;
    snapshot.records.push_back({Tables::books, *book});
    const Record id = toUtf8(bookId);
    db.readTogether([&] {
        for (const TableSchema &table : Schema::tables()) {
            if (sharedTable(table.name))
                continue;
            for (Record &record : db.where(table.name, QStringLiteral("bookId"), id))
                snapshot.records.push_back({table.name, std::move(record)});
        }
        // The order matters: versions are looked up through the chapters collected above, and
        // pictures through the owners collected above.
        collectVersions(db, snapshot);
        collectPictures(db, snapshot);
        return true;
    });
    return snapshot;
}

Deletions::Deleted Deletions::deleteBook(Database &db, const QString &bookId)
{
    return deleteCollected(db, [&] { return bookRecords(db, bookId); });
}

Deletions::Deleted Deletions::deleteSeries(Database &db, const QString &seriesId)
{
    return deleteCollected(db, [&] {
        Snapshot all;
        std::optional<Record> series = db.get(Tables::series, seriesId);
        // Without the series record nothing is collected, so books that still carry this seriesId
        // stay.
        if (!series)
            return all;
        all.records.push_back({Tables::series, std::move(*series)});
        // Each book of the series is deleted with it, along with everything bookRecords() finds
        // for that book.
        for (const Record &book : db.where(Tables::books, QStringLiteral("seriesId"), toUtf8(seriesId))) {
            Snapshot records = bookRecords(db, textField(book, "id"));
            std::move(records.records.begin(), records.records.end(), std::back_inserter(all.records));
        }
        return all;
    });
}

Deletions::Deleted Deletions::deleteChapter(Database &db, const QString &chapterId)
{
    // The snapshot holds the chapter alone; this path does not gather its versions.
    return deleteRecord(db, Tables::chapters, chapterId);
}

Deletions::Deleted Deletions::deleteRecord(Database &db, const QString &table, const QString &key)
{
    Deleted deleted;
    deleted.result = db.transact({table}, [&](Transaction &tx) {
        // The removal below runs even when nothing was read. A stored document that does not parse
        // is thus still removed, but then the snapshot stays empty and there is nothing to
        // restore.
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
    // A transaction must name its tables beforehand, so each table in the snapshot is listed once.
    // All records come back or none do.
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

// Takes the character's relations, pictures and arc along. The character itself may be missing;
// what still refers to its id is cleared all the same.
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
                // A relation that names this character at both ends is found by both passes and
                // must be kept and removed once.
                if (relationKeys.contains(key))
                    continue;
                // Relations of another book are left alone even if they use the same id. Two
                // missing bookIds both read as null and count as equal. Without a character there
                // is no book to compare, so each relation found is taken.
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

        // One arc at most is removed: the first by key.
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
        // A character that used the picture as its avatar would otherwise name an asset that is
        // gone. When the avatar is a different picture, the character is not written and keeps its
        // updatedAt.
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
        // A category has no record here: it exists as the text its entries carry. The matches are
        // read into a list before the loop starts, so removing entries does not disturb the
        // reading.
        for (const Record &entry : db.where(entries, QStringLiteral("bookId"), toUtf8(bookId))) {
            // An entry of another kind stays, even if its customCategory holds the same text.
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
        // The cards are read before anything is removed, since both the picture ids and the card
        // keys come from this list.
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
        // The statistics are found through the platform's id and go in the same transaction, so a
        // failure leaves both the platform and its figures in place.
        tx.removeMany(stats, recordIds(db.where(stats, QStringLiteral("platformId"), toUtf8(platformId))));
        tx.remove(platforms, platformId);
    });
}

} // namespace tessaly
