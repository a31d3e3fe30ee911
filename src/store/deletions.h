#pragma once

#include "store/record.h"
#include "store/storeresult.h"

#include <QString>

#include <vector>

namespace tessaly {

class Database;

// The deletion rules between tables. Nothing else reaches into other tables: every other
// reference to a deleted record stays and readers treat it as absent.
class Deletions final
{
public:
    // Every record a deletion removed or changed, as it was before: restore() puts them back.
    struct Snapshot
    {
        struct Entry
        {
            QString table;
            Record record;
        };
        std::vector<Entry> records;

        bool isEmpty() const { return records.empty(); }
    };
    struct Deleted
    {
        StoreResult result;
        Snapshot before; // empty when the deletion failed or found nothing readable
    };

    // The chapter only; every reference to it stays (its versions, links and foreshadowing).
    static Deleted deleteChapter(Database &db, const QString &chapterId);
    // The record alone; nothing refers to it that must go with it.
    static Deleted deleteRecord(Database &db, const QString &table, const QString &key);
    // Writes every record of the snapshot back as it was, in one transaction.
    static StoreResult restore(Database &db, const Snapshot &snapshot);
    // One transaction: the character, every relation of the book on either side, its pictures,
    // and its arc (the first found).
    static Deleted deleteCharacter(Database &db, const QString &characterId);
    // The asset; the character's portrait is cleared when it was this picture.
    static StoreResult deleteGalleryPicture(Database &db, const QString &characterId, const QString &assetId);
    // The entry's image asset, then the entry.
    static StoreResult deleteWorldEntry(Database &db, const QString &entryId);
    // Every custom entry of the book under the category, one after another as deleteWorldEntry
    // does, in one transaction: a failure leaves all of them.
    static StoreResult deleteWorldCategory(Database &db, const QString &bookId, const QString &category);
    static StoreResult deleteInspirationCard(Database &db, const QString &cardId);
    static StoreResult clearBoard(Database &db, const QString &bookId);
    static StoreResult deletePlatform(Database &db, const QString &platformId);
    // Every record that goes with the book: the book, every record of every table whose bookId is
    // the book (its project too), its chapters' versions and the pictures its records own. Global
    // notes and other books' records are not part of it.
    static Snapshot bookRecords(const Database &db, const QString &bookId);
    // Removes bookRecords in one transaction; the snapshot puts the book back exactly.
    static Deleted deleteBook(Database &db, const QString &bookId);
    // The series with every book in it (bookRecords of each), in one transaction.
    static Deleted deleteSeries(Database &db, const QString &seriesId);
};

} // namespace tessaly
