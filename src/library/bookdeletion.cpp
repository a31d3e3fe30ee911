/*
 * Counts what deleting a book or a series would take with it, words those counts for the
 * interface, and runs the deletion behind a safety backup. Counting starts from the record
 * snapshot of one book, and a series adds up the counts of its books. A deletion returns a Result
 * holding both the backup and the removal, and that same Result then goes to undoOf for putting
 * records back or to failureText for the message.
 */
#include "library/bookdeletion.h"

#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "store/database.h"
#include "store/tablenames.h"

namespace tessaly {

namespace {

// Gives back a reference, so the caller can increment the matching field directly. A table without
// a field of its own falls through to others.
qint64 &counterFor(BookDeletion::Contents &contents, const QString &table)
{
    if (table == Tables::books)
        return contents.books;
    if (table == Tables::chapters)
        return contents.chapters;
    if (table == Tables::characters)
        return contents.characters;
    if (table == Tables::worldEntries)
        return contents.worldEntries;
    if (table == Tables::notes)
        return contents.notes;
    if (table == Tables::inspirationCards)
        return contents.cards;
    if (table == Tables::assets)
        return contents.pictures;
    return contents.others;
}

// The removal comes in as a callable because it may run only once the backup is known to be
// written. Otherwise deleted keeps its default state.
BookDeletion::Result afterSafetyBackup(Database &db, const std::function<Deletions::Deleted()> &remove)
{
    BookDeletion::Result result{writeSafetyBackup(db), {}};
    if (result.safety.written.ok)
        result.deleted = remove();
    return result;
}

} // namespace

BookDeletion::Contents BookDeletion::contents(const Deletions::Snapshot &records)
{
    Contents contents;
    for (const Deletions::Snapshot::Entry &entry : records.records) {
        // Series and project records are skipped before counting, so they don't show up in others
        // either. A snapshot of one book, its project and two chapters of 300 and 200 words gives
        // books 1, chapters 2, words 500, others 0.
        if (entry.table == Tables::series || entry.table == Tables::projects)
            continue;
        ++counterFor(contents, entry.table);
        if (entry.table == Tables::chapters)
            contents.words += integerField(entry.record, "wordCount");
    }
    return contents;
}

BookDeletion::Contents BookDeletion::bookContents(const Database &db, const QString &bookId)
{
    return contents(Deletions::bookRecords(db, bookId));
}

BookDeletion::Contents BookDeletion::seriesContents(const Database &db, const QString &seriesId)
{
    // Each field is summed by hand below, so a field added to Contents needs its line here or it
    // stays 0 for a series. A series without books returns all zeros.
    Contents total;
    for (const Record &book : db.where(Tables::books, QStringLiteral("seriesId"), toUtf8(seriesId))) {
        const Contents one = bookContents(db, textField(book, "id"));
        total.books += one.books;
        total.chapters += one.chapters;
        total.words += one.words;
        total.characters += one.characters;
        total.worldEntries += one.worldEntries;
        total.notes += one.notes;
        total.cards += one.cards;
        total.pictures += one.pictures;
        total.others += one.others;
    }
    return total;
}

QString BookDeletion::contentsText(const Contents &contents)
{
    QStringList parts;
    // A zero count adds no part. The word count travels as a value inside the chapters part, so it
    // appears only when there are chapters, and the number of books is not mentioned.
    const auto add = [&parts](const char *key, qint64 count, const QVariantMap &values = {}) {
        if (count > 0)
            parts.append(
                translateCount(QStringLiteral("library.delete.") + QLatin1String(key), count, values));
    };
    add("chapters", contents.chapters,
        {{QStringLiteral("words"), translateCount(QStringLiteral("library.wordCount"), contents.words)}});
    add("characters", contents.characters);
    add("worldEntries", contents.worldEntries);
    add("notes", contents.notes);
    add("cards", contents.cards);
    add("pictures", contents.pictures);
    add("others", contents.others);
    if (parts.isEmpty())
        return translate(QStringLiteral("library.delete.nothingInside"));
    return parts.join(translate(QStringLiteral("library.delete.separator")));
}

BookDeletion::Result BookDeletion::deleteBook(Database &db, const QString &bookId)
{
    return afterSafetyBackup(db, [&] { return Deletions::deleteBook(db, bookId); });
}

BookDeletion::Result BookDeletion::deleteSeries(Database &db, const QString &seriesId)
{
    return afterSafetyBackup(db, [&] { return Deletions::deleteSeries(db, seriesId); });
}

std::function<StoreResult()> BookDeletion::undoOf(Database &db, const Result &result)
{
    if (!result.ok() || result.deleted.before.isEmpty())
        return {};
    // The returned function owns a copy of the snapshot but keeps only a pointer to the database,
    // which must outlive it.
    return [db = &db, before = result.deleted.before] { return Deletions::restore(*db, before); };
}

QString BookDeletion::failureText(const Result &result)
{
    // The backup is checked first: when it failed, the removal never ran and its result says
    // nothing about the cause.
    if (!result.safety.written.ok) {
        return translate(QStringLiteral("library.delete.safetyFailed"),
                         {{QStringLiteral("detail"), result.safety.written.error}});
    }
    return storeFailureText(result.deleted.result, QStringLiteral("library.delete.failed"))
        .value_or(QString());
}

} // namespace tessaly
