#include "writing/chaptersaver.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/splitrecord.h"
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

qint64 ChapterSaver::bookWordsOfDay(const Database &db, const QString &bookId, const QString &dayKey)
{
    // Exactly the texts that begin with the day key sort from it to the next day's key, so the
    // words index answers with a plain range.
    const QString nextDay = QDate::fromString(dayKey, Qt::ISODate).addDays(1).toString(Qt::ISODate);
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT coalesce(sum(wordCount), 0) FROM chapters "
                                 "WHERE bookId = ? AND updatedAt >= ? AND updatedAt < ?"),
                  {bookId, dayKey, nextDay});
    return rows.isEmpty() ? 0 : rows.first().value(0).toLongLong();
}

Record ChapterSaver::updatedLog(Database &db, const QString &bookId, qint64 bookWordsToday,
                                const QDateTime &now)
{
    const QString today = Clock::dayKeyOf(now);
    const QString id = logId(today, bookId);
    Record log = db.get(QStringLiteral("writingLogs"), id).value_or(Record::object());
    log["id"] = toUtf8(id);
    log["date"] = toUtf8(today);
    log["bookId"] = toUtf8(bookId);
    log["words"] = std::max(integerField(log, "words"), bookWordsToday);
    log["sessionCount"] = integerField(log, "sessionCount") + 1;
    log["updatedAt"] = toUtf8(Clock::isoOf(now));
    return log;
}

const QSet<QString> &ChapterSaver::tables()
{
    static const QSet<QString> written{QStringLiteral("chapters"), QStringLiteral("writingLogs")};
    return written;
}

ChapterSaver::Outcome ChapterSaver::save(Database &db, const QString &chapterId,
                                         const ChapterChanges &changes)
{
    Outcome outcome;
    outcome.result = db.transact(tables().values(), [&](Transaction &tx) {
        // The stored text of a long chapter is only read when the change keeps it.
        std::optional<SplitRecord> stored =
            SplitRecord::read(db, QStringLiteral("chapters"), chapterId, QStringLiteral("content"),
                              changes.content ? SplitRecord::Text::Skip : SplitRecord::Text::Read);
        if (!stored) {
            outcome.chapterExists = false;
            return;
        }
        Record chapter = std::move(stored->rest);
        if (stored->text)
            chapter["content"] = toUtf8(*stored->text);
        apply(chapter, "content", changes.content);
        apply(chapter, "summary", changes.summary);
        apply(chapter, "title", changes.title);
        apply(chapter, "status", changes.status);
        apply(chapter, "mood", changes.mood);
        const QDateTime now = Clock::nowUtc();
        // Counted from the text at hand rather than decoded back from the record.
        const QString text = changes.content ? *changes.content
                             : stored->text  ? *stored->text
                                             : textField(chapter, "content");
        chapter["wordCount"] = changes.content && changes.contentWordCount
                                   ? *changes.contentWordCount
                                   : countWords(chapterPlainText(text));
        chapter["updatedAt"] = toUtf8(Clock::isoOf(now));
        tx.put(QStringLiteral("chapters"), chapter);
        // Summed after the write, so the sum holds this chapter with its new count.
        const QString bookId = textField(chapter, "bookId");
        outcome.bookWordsToday = bookWordsOfDay(db, bookId, Clock::dayKeyOf(now));
        tx.put(QStringLiteral("writingLogs"), updatedLog(db, bookId, outcome.bookWordsToday, now));
        outcome.chapter = std::move(chapter);
    });
    return outcome;
}

} // namespace tessaly
