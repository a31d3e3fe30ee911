#include "writing/chaptersaver.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/transaction.h"
#include "writing/wordcount.h"

#include <algorithm>

namespace tessaly {

namespace {

void apply(Record &chapter, const char *field, const std::optional<QString> &value)
{
    if (value)
        chapter[field] = toUtf8(*value);
}

} // namespace

QString ChapterSaver::logId(const QString &dayKey, const QString &bookId)
{
    return dayKey + QLatin1Char('-') + bookId;
}

Record ChapterSaver::updatedLog(Database &db, const QString &bookId, const QString &chapterId, qint64 words)
{
    const QString today = Clock::todayKey();
    // Words of the book's other chapters changed today (ISO times of the day sort between the
    // day key and the day key followed by "U"); the saved chapter counts with its new count.
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT coalesce(sum(wordCount), 0) FROM chapters "
                                 "WHERE bookId = ? AND key <> ? AND substr(updatedAt, 1, 10) = ?"),
                  {bookId, chapterId, today});
    const qint64 todayWords = (rows.isEmpty() ? 0 : rows.first().value(0).toLongLong()) + words;

    const QString id = logId(today, bookId);
    Record log = db.get(QStringLiteral("writingLogs"), id).value_or(Record::object());
    log["id"] = toUtf8(id);
    log["date"] = toUtf8(today);
    log["bookId"] = toUtf8(bookId);
    log["words"] = std::max(integerField(log, "words"), todayWords);
    log["sessionCount"] = integerField(log, "sessionCount") + 1;
    log["updatedAt"] = toUtf8(Clock::nowIso());
    return log;
}

ChapterSaver::Outcome ChapterSaver::save(Database &db, const QString &chapterId,
                                         const ChapterChanges &changes)
{
    Outcome outcome;
    outcome.result =
        db.transact({QStringLiteral("chapters"), QStringLiteral("writingLogs")}, [&](Transaction &tx) {
            std::optional<Record> stored = db.get(QStringLiteral("chapters"), chapterId);
            if (!stored) {
                outcome.chapterExists = false;
                return;
            }
            Record chapter = std::move(*stored);
            apply(chapter, "content", changes.content);
            apply(chapter, "summary", changes.summary);
            apply(chapter, "title", changes.title);
            apply(chapter, "status", changes.status);
            apply(chapter, "mood", changes.mood);
            const qint64 words = countWords(chapterPlainText(textField(chapter, "content")));
            chapter["wordCount"] = words;
            chapter["updatedAt"] = toUtf8(Clock::nowIso());
            tx.put(QStringLiteral("chapters"), chapter);
            tx.put(QStringLiteral("writingLogs"),
                   updatedLog(db, textField(chapter, "bookId"), chapterId, words));
            outcome.chapter = std::move(chapter);
        });
    return outcome;
}

} // namespace tessaly
