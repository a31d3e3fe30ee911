#pragma once

#include "store/record.h"
#include "store/storeresult.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

namespace tessaly {

class Database;

// The fields of a chapter a change may touch; unset fields keep their stored values.
struct ChapterChanges
{
    std::optional<QString> content = std::nullopt;
    // The word count of content when the caller knows it already (the editor keeps it per
    // paragraph); counted from content otherwise.
    std::optional<int> contentWordCount = std::nullopt;
    std::optional<QString> summary = std::nullopt;
    std::optional<QString> title = std::nullopt;
    std::optional<QString> status = std::nullopt;
    std::optional<QString> mood = std::nullopt;
};

// The one way the desk stores a chapter: the chapter (with its word count recounted from the
// content and updatedAt now) and today's writing log of its book, in one transaction, so the
// log never disagrees with the chapters.
class ChapterSaver final
{
public:
    struct Outcome
    {
        StoreResult result;
        bool chapterExists = true; // false: the chapter was gone and nothing was stored
        Record chapter;            // the stored record when saved
        qint64 bookWordsToday = 0; // the words of the book's chapters changed today, this one included
        bool ok() const { return chapterExists && result.ok(); }
    };

    static Outcome save(Database &db, const QString &chapterId, const ChapterChanges &changes);
    // The tables every save writes.
    static const QSet<QString> &tables();
    // The id of a book's writing log on a day.
    static QString logId(const QString &dayKey, const QString &bookId);

private:
    static qint64 bookWordsOfDay(const Database &db, const QString &bookId, const QString &dayKey);
    static Record updatedLog(Database &db, const QString &bookId, qint64 bookWordsToday,
                             const QDateTime &now);
};

} // namespace tessaly
