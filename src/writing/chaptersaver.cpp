/*
 * Stores a changed chapter and its book's writing log for the day in one transaction. save() reads
 * the stored chapter, keeps it as a version if asked, lays the changes over it, recounts its words
 * and puts it back. The day's total then comes from the caller's last figure when nothing else was
 * written since, or from a fresh sum. The outcome hands that total back with the committed data
 * version, so a caller that passes it to the next save can spare that sum.
 */
#include "writing/chaptersaver.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/splitrecord.h"
#include "store/tablenames.h"
#include "store/transaction.h"
#include "store/writingfigures.h"
#include "writing/chapterversions.h"
#include "writing/wordcount.h"

#include <algorithm>

namespace tessaly {

namespace {

void apply(Record &chapter, const char *field, const std::optional<QString> &value)
{
    // An optional that holds an empty string is still set, so this is how a field is cleared; only
    // an unset one leaves the stored value.
    if (value)
        chapter[field] = toUtf8(*value);
}

// Exactly the texts that begin with a day key sort from it to the next day's key, so the words
// index answers "changed that day" with a plain range.
QString nextDayKey(const QString &dayKey)
{
    return QDate::fromString(dayKey, Qt::ISODate).addDays(1).toString(Qt::ISODate);
}

} // namespace

QString ChapterSaver::logId(const QString &dayKey, const QString &bookId)
{
    return dayKey + QLatin1Char('-') + bookId;
}

qint64 ChapterSaver::bookWordsAfterWrite(const Database &db, const std::optional<DayWords> &lastSave,
                                         const DayWords &today, const ChapterBefore &before, qint64 wordsNow)
{
    // When the file is as the caller's last save left it, only this chapter changed the day's sum.
    if (lastSave && lastSave->dataVersion == before.dataVersion && lastSave->bookId == today.bookId &&
        lastSave->dayKey == today.dayKey) {
        // The old words are part of the last figure only if the chapter was already changed that
        // day. With a last figure of 1200 and a chapter going from 300 to 350 words, the day
        // becomes 1250 if it was, and 1550 if this is its first change of the day.
        const bool countedToday =
            before.updatedAt >= today.dayKey && before.updatedAt < nextDayKey(today.dayKey);
        return lastSave->words - (countedToday ? before.wordCount : 0) + wordsNow;
    }
    // The sum must include the new words, so save() calls this only after putting the chapter.
    return WritingFigures::bookWordsOfDay(db, today.bookId, today.dayKey);
}

Record ChapterSaver::updatedLog(Database &db, const QString &bookId, qint64 bookWordsToday,
                                const QDateTime &now)
{
    const QString today = Clock::dayKeyOf(now);
    const QString id = logId(today, bookId);
    // Day and book make the id, so later saves of that day find the same log and the first one
    // starts from an empty record.
    Record log = db.get(Tables::writingLogs, id).value_or(Record::object());
    log["id"] = toUtf8(id);
    log["date"] = toUtf8(today);
    log["bookId"] = toUtf8(bookId);
    // The log keeps the day's highest figure: at 1500 words, a save that cuts the day to 1400
    // leaves 1500.
    log["words"] = std::max(integerField(log, "words"), bookWordsToday);
    log["sessionCount"] = integerField(log, "sessionCount") + 1;
    log["updatedAt"] = toUtf8(Clock::isoOf(now));
    return log;
}

const QSet<QString> &ChapterSaver::tables()
{
    static const QSet<QString> written{Tables::chapters, Tables::writingLogs};
    return written;
}

const QSet<QString> &ChapterSaver::tablesWithVersion()
{
    static const QSet<QString> written{Tables::chapters, Tables::writingLogs, Tables::chapterVersions};
    return written;
}

QString ChapterSaver::keepVersion(Transaction &tx, const Record &chapter, const SplitRecord &stored,
                                  const QDateTime &now)
{
    // A text held apart from the record comes first; without one, the text is in the record's own
    // content field. The caller must have read with Text::Read.
    return ChapterVersions::keep(tx, chapter, stored.text.value_or(textField(chapter, "content")), now);
}

ChapterSaver::Outcome ChapterSaver::save(Database &db, const QString &chapterId, ChapterChanges changes,
                                         const std::optional<DayWords> &lastSave)
{
    Outcome outcome;
    const QSet<QString> &written = changes.keepVersion ? tablesWithVersion() : tables();
    outcome.result = db.transact(written.values(), [&](Transaction &tx) {
        // Read before this save writes anything, to be compared with the version the caller's last
        // save ended on.
        const quint32 versionBefore = db.dataVersion();
        // The stored text of a long chapter is only read when the change keeps it.
        std::optional<SplitRecord> stored = SplitRecord::read(
            db, Tables::chapters, chapterId, QStringLiteral("content"),
            changes.content && !changes.keepVersion ? SplitRecord::Text::Skip : SplitRecord::Text::Read);
        if (!stored) {
            outcome.chapterExists = false;
            return;
        }
        const QDateTime now = Clock::nowUtc();
        // This has to come before the record is moved from and changed, or the version would hold
        // the new title and count.
        if (changes.keepVersion)
            outcome.versionId = keepVersion(tx, stored->rest, *stored, now);
        Record chapter = std::move(stored->rest);
        // Copied out now because updatedAt and wordCount are overwritten below, and the day's
        // figure needs the old ones.
        const ChapterBefore before{.dataVersion = versionBefore,
                                   .updatedAt = textField(chapter, "updatedAt"),
                                   .wordCount = integerField(chapter, "wordCount")};
        // A text held apart is not in the rest of the record. A change of title alone must put it
        // back, or the chapter would be stored without its text.
        if (changes.content)
            chapter["content"] = std::move(changes.content->utf8);
        else if (stored->text)
            chapter["content"] = toUtf8(*stored->text);
        apply(chapter, "summary", changes.summary);
        apply(chapter, "title", changes.title);
        apply(chapter, "status", changes.status);
        apply(chapter, "mood", changes.mood);
        // Counted from the text at hand rather than decoded back from the record.
        const qint64 words =
            changes.content
                ? changes.content->wordCount
                : countWords(chapterPlainText(stored->text ? *stored->text : textField(chapter, "content")));
        chapter["wordCount"] = words;
        chapter["updatedAt"] = toUtf8(Clock::isoOf(now));
        tx.put(Tables::chapters, chapter);
        outcome.today = {.bookId = textField(chapter, "bookId"), .dayKey = Clock::dayKeyOf(now)};
        outcome.today.words = bookWordsAfterWrite(db, lastSave, outcome.today, before, words);
        tx.put(Tables::writingLogs, updatedLog(db, outcome.today.bookId, outcome.today.words, now));
        outcome.chapter = std::move(chapter);
    });
    // The data version is known only after the commit, so it is filled in outside the transaction
    // and stays 0 when the save fails.
    if (outcome.ok())
        outcome.today.dataVersion = db.committedVersion();
    return outcome;
}

} // namespace tessaly
