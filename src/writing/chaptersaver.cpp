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

Record ChapterSaver::updatedLog(Database &db, const QString &bookId, const QDateTime &now)
{
    // Runs after the chapter is stored, so the sum already holds it with its new count. The range
    // lets the words index skip the days before; the prefix keeps exactly this day.
    const QString today = Clock::dayKeyOf(now);
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT coalesce(sum(wordCount), 0) FROM chapters "
                                 "WHERE bookId = ? AND updatedAt >= ? AND substr(updatedAt, 1, 10) = ?"),
                  {bookId, today, today});
    const qint64 todayWords = rows.isEmpty() ? 0 : rows.first().value(0).toLongLong();

    const QString id = logId(today, bookId);
    Record log = db.get(QStringLiteral("writingLogs"), id).value_or(Record::object());
    log["id"] = toUtf8(id);
    log["date"] = toUtf8(today);
    log["bookId"] = toUtf8(bookId);
    log["words"] = std::max(integerField(log, "words"), todayWords);
    log["sessionCount"] = integerField(log, "sessionCount") + 1;
    log["updatedAt"] = toUtf8(Clock::isoOf(now));
    return log;
}

ChapterSaver::Outcome ChapterSaver::save(Database &db, const QString &chapterId,
                                         const ChapterChanges &changes)
{
    Outcome outcome;
    outcome.result =
        db.transact({QStringLiteral("chapters"), QStringLiteral("writingLogs")}, [&](Transaction &tx) {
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
            chapter["wordCount"] = countWords(chapterPlainText(text));
            chapter["updatedAt"] = toUtf8(Clock::isoOf(now));
            tx.put(QStringLiteral("chapters"), chapter);
            tx.put(QStringLiteral("writingLogs"), updatedLog(db, textField(chapter, "bookId"), now));
            outcome.chapter = std::move(chapter);
        });
    return outcome;
}

} // namespace tessaly
