#pragma once

#include "store/storeresult.h"

#include <QString>

namespace tessaly {

class Database;

// The deletion rules between tables. Nothing else reaches into other tables: every other
// reference to a deleted record stays and readers treat it as absent.
class Deletions final
{
public:
    static StoreResult deleteChapter(Database &db, const QString &chapterId);
    // One transaction: the character, every relation of the book on either side, its pictures,
    // and its arc (the first found).
    static StoreResult deleteCharacter(Database &db, const QString &characterId);
    // The asset; the character's portrait is cleared when it was this picture.
    static StoreResult deleteGalleryPicture(Database &db, const QString &characterId, const QString &assetId);
    static StoreResult deleteWorldEntry(Database &db, const QString &entryId);
    static StoreResult deleteInspirationCard(Database &db, const QString &cardId);
    static StoreResult clearBoard(Database &db, const QString &bookId);
    static StoreResult deletePlatform(Database &db, const QString &platformId);
};

} // namespace tessaly
