/*
 * Keeps the earlier texts of chapters in a table of their own and puts them back on request.
 * keep() inserts the text about to be replaced and then drops the versions of the book that the
 * pruning rules pick, given a budget that grows with the book's words. restore() does not write
 * the chapter itself: it goes through ChapterSaver::save(), which calls keep() in turn.
 */
#include "writing/chapterversions.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/readquery.h"
#include "store/tablenames.h"
#include "store/transaction.h"
#include "writing/versionpruning.h"

namespace tessaly {

namespace {

std::vector<VersionPruning::Entry> versionsOfBook(const Database &db, const QString &bookId)
{
    std::vector<VersionPruning::Entry> entries;
    ReadQuery rows(db, "SELECT key, chapterId, createdAt, wordCount FROM chapterVersions WHERE bookId = ?",
                   {bookId});
    while (rows.next())
        entries.push_back({rows.text(0), rows.text(1), QDateTime::fromString(rows.text(2), Qt::ISODateWithMs),
                           rows.integer(3)});
    return entries;
}

qint64 wordsOfBook(const Database &db, const QString &bookId)
{
    // For a book without chapters total() gives 0, where sum() would give null.
    ReadQuery sum(db, "SELECT total(wordCount) FROM chapters WHERE bookId = ?", {bookId});
    return sum.next() ? sum.integer(0) : 0;
}

} // namespace

QString ChapterVersions::keep(Transaction &tx, const Record &chapter, const QString &content,
                              const QDateTime &now)
{
    if (content.isEmpty())
        return {};
    const QString id = newRecordId();
    const QString bookId = textField(chapter, "bookId");
    // The text comes from the argument because the record may lack it when it is stored apart. The
    // word count is the one stored with that text, not a new count.
    tx.insert(Tables::chapterVersions, Record{{"id", toUtf8(id)},
                                              {"chapterId", chapter.value("id", Record())},
                                              {"bookId", toUtf8(bookId)},
                                              {"createdAt", toUtf8(Clock::isoOf(now))},
                                              {"wordCount", integerField(chapter, "wordCount")},
                                              {"title", chapter.value("title", Record(""))},
                                              {"content", toUtf8(content)}});
    // The new version is already inserted, so it is among those weighed. In a save the chapter is
    // put only later, so the book's words still include its old count.
    const Database &db = tx.db();
    const QStringList removed = VersionPruning::toRemove(
        versionsOfBook(db, bookId), now, VersionPruning::budgetFactor * wordsOfBook(db, bookId), id);
    if (!removed.isEmpty())
        tx.removeMany(Tables::chapterVersions, removed);
    return id;
}

std::vector<ChapterVersions::Listed> ChapterVersions::ofChapter(const Database &db, const QString &chapterId,
                                                                size_t limit)
{
    std::vector<Listed> listed;
    // A limit of 0 is passed as -1, which SQLite takes as no limit; LIMIT 0 would return no rows.
    // The key orders versions made at the same time, so the list stays the same between reads.
    ReadQuery rows(db,
                   "SELECT key, createdAt, wordCount FROM chapterVersions WHERE chapterId = ? "
                   "ORDER BY createdAt DESC, key DESC LIMIT ?",
                   {chapterId, limit == 0 ? qint64(-1) : qint64(limit)});
    while (rows.next())
        listed.push_back(
            {rows.text(0), QDateTime::fromString(rows.text(1), Qt::ISODateWithMs), rows.integer(2)});
    return listed;
}

std::optional<Record> ChapterVersions::find(const Database &db, const QString &versionId)
{
    return db.get(Tables::chapterVersions, versionId);
}

ChapterSaver::Outcome ChapterVersions::restore(Database &db, const QString &versionId)
{
    const std::optional<Record> version = find(db, versionId);
    // A version that is gone is reported like a chapter that is gone, so ok() is false and nothing
    // is written.
    if (!version) {
        ChapterSaver::Outcome missing;
        missing.chapterExists = false;
        return missing;
    }
    // Only the text goes back; the chapter keeps its present title, summary, status and mood. The
    // version was read in full beforehand, so pruning during the save cannot take its text away.
    return ChapterSaver::save(db, textField(*version, "chapterId"),
                              {.content = textField(*version, "content"), .keepVersion = true});
}

} // namespace tessaly
