#pragma once

#include "store/record.h"
#include "store/storeresult.h"
#include "writing/chaptercontent.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

namespace tessaly {

class Database;
class Transaction;
struct SplitRecord;

// The fields of a chapter a change may touch; unset fields keep their stored values.
struct ChapterChanges
{
    std::optional<ChapterContent> content = std::nullopt;
    std::optional<QString> summary = std::nullopt;
    std::optional<QString> title = std::nullopt;
    std::optional<QString> status = std::nullopt;
    std::optional<QString> mood = std::nullopt;
    // Keep the stored title and text as a version before this change writes over them.
    bool keepVersion = false;
};

// The one way the desk stores a chapter: the chapter (with its word count recounted from the
// content and updatedAt now) and today's writing log of its book, in one transaction, so the
// log never disagrees with the chapters.
class ChapterSaver final
{
public:
    // The words of a book's chapters changed on a day, as a save left them. The next save may
    // carry the figure forward instead of summing the day again, as long as nothing else was
    // written in between.
    struct DayWords
    {
        QString bookId;
        QString dayKey;
        qint64 words = 0;
        quint32 dataVersion = 0; // the file's version right after the save
    };

    struct Outcome
    {
        StoreResult result;
        bool chapterExists = true; // false: the chapter was gone and nothing was stored
        Record chapter;            // the stored record when saved
        DayWords today;            // the book's chapters changed today, this one included
        QString versionId;         // the version kept of the text before, if one was
        bool ok() const { return chapterExists && result.ok(); }
        const QSet<QString> &writtenTables() const
        {
            return versionId.isEmpty() ? tables() : tablesWithVersion();
        }
    };

    // `lastSave` is what the caller's previous save left of the day, if any.
    static Outcome save(Database &db, const QString &chapterId, ChapterChanges changes,
                        const std::optional<DayWords> &lastSave = std::nullopt);
    // The tables every save writes; a save that keeps a version writes chapterVersions too.
    static const QSet<QString> &tables();
    static const QSet<QString> &tablesWithVersion();
    // The id of a book's writing log on a day.
    static QString logId(const QString &dayKey, const QString &bookId);

private:
    // What the file held of the chapter before this save wrote it.
    struct ChapterBefore
    {
        quint32 dataVersion = 0;
        QString updatedAt;
        qint64 wordCount = 0;
    };
    static qint64 bookWordsAfterWrite(const Database &db, const std::optional<DayWords> &lastSave,
                                      const DayWords &today, const ChapterBefore &before, qint64 wordsNow);
    static QString keepVersion(Transaction &tx, const Record &chapter, const SplitRecord &stored,
                               const QDateTime &now);
    static Record updatedLog(Database &db, const QString &bookId, qint64 bookWordsToday,
                             const QDateTime &now);
};

} // namespace tessaly
