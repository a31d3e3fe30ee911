#pragma once

#include "store/deletions.h"
#include "store/record.h"
#include "store/storeresult.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tessaly {

class Database;

// Creating, duplicating, reordering and deleting a book's chapters, and how titles and
// statuses read. Texts are passed in so the rules stay independent of the interface language.
class ChapterOperations final
{
public:
    struct Created
    {
        StoreResult result;
        QString id;
    };

    // "<untitled> <count + 1>" at the end of the book.
    static Created add(Database &db, const QString &bookId, const QString &untitledTitle);
    // Every field copied under a new id, titled "<title or untitled> <copySuffix>", at the end.
    static Created duplicate(Database &db, const QString &chapterId, const QString &untitledTitle,
                             const QString &copySuffix);
    // Moves a chapter to another's place and rewrites every chapter's sortOrder as its position,
    // in one transaction, keeping each updatedAt.
    // The moved chapter takes the target's volume (dragged into another volume).
    static StoreResult move(Database &db, const QString &bookId, const QString &chapterId,
                            const QString &targetId);
    // Writes the given order of the book's chapters as sortOrder 0…n−1 in one transaction,
    // keeping each updatedAt. alsoChange, when given, may change any chapter in the same
    // transaction and says whether it did.
    static StoreResult reorder(Database &db, const QString &bookId, const QStringList &orderedIds,
                               const std::function<bool(Record &)> &alsoChange = {});
    // The chapter only, with what an undo needs to bring it back (Deletions::restore).
    static Deletions::Deleted remove(Database &db, const QString &chapterId);

    // The stored title trimmed, or the untitled text when that is empty.
    static QString renamedTitle(const QString &typed, const QString &untitledTitle);
    // Headers and pickers: empty titles and titles of only "+", "-", "←", "→" and white space
    // show as untitled.
    static QString displayTitle(const QString &title, const QString &untitledTitle);
    // Lists show untitled only for an empty title.
    static QString listTitle(const QString &title, const QString &untitledTitle);
    // "draft", "revising" or "done"; anything else reads as "draft".
    static QString normalStatus(const QString &status);
    // Selection: the chosen chapter while it exists, else the first, else none.
    static std::optional<QString> selection(const QStringList &orderedIds,
                                            const std::optional<QString> &chosen);
};

} // namespace tessaly
