#pragma once

#include "export/exportfiles.h"
#include "store/deletions.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tessaly {

class Database;

// Deleting books for good: what goes with them, told before, and a safety backup of the whole
// workspace written first, as a restore does. When the backup cannot be written nothing is deleted.
class BookDeletion final
{
public:
    struct Contents
    {
        qint64 books = 0;
        qint64 chapters = 0;
        qint64 words = 0;
        qint64 characters = 0;
        qint64 worldEntries = 0;
        qint64 notes = 0;
        qint64 cards = 0;
        qint64 pictures = 0;
        qint64 others = 0; // every other record of the books (versions, logs, analyses…)
    };
    struct Result
    {
        SafetyBackup safety;
        Deletions::Deleted deleted; // untouched when the safety backup failed

        bool ok() const { return safety.written.ok && deleted.result.ok(); }
    };

    static Contents contents(const Deletions::Snapshot &records);
    static Contents bookContents(const Database &db, const QString &bookId);
    static Contents seriesContents(const Database &db, const QString &seriesId);
    // "Chapters: 12 (34,000 words) · Characters: 3 …", naming only what there is.
    static QString contentsText(const Contents &contents);

    static Result deleteBook(Database &db, const QString &bookId);
    // The series with every book in it.
    static Result deleteSeries(Database &db, const QString &seriesId);
    // Puts back everything a successful deletion removed; empty when there is nothing to put back.
    static std::function<StoreResult()> undoOf(Database &db, const Result &result);
    // What the author is told of a failed deletion, in the interface language.
    static QString failureText(const Result &result);
};

} // namespace tessaly
