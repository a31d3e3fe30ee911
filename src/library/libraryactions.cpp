/*
 * Turns the drafts of the two dialogs into stored records. Both saves trim the name or title first
 * and return the default Result, NothingToSave, when it is blank. A series is a single put, while
 * a book is written together with the series, cover and project it needs in one transaction.
 */
#include "library/libraryactions.h"

#include "app/currentbook.h"
#include "library/coverfile.h"
#include "library/librarytexts.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "store/transaction.h"

namespace tessaly {

namespace {

// updatedAt now, createdAt kept when the draft has one.
void stamp(Record &record)
{
    // One reading of the clock serves both fields, so a new record starts with equal times.
    const std::string now = toUtf8(Clock::nowIso());
    record["updatedAt"] = now;
    if (textField(record, "createdAt").isEmpty())
        record["createdAt"] = now;
}

LibraryActions::Result outcomeOf(const StoreResult &stored, const QString &id)
{
    if (stored.ok())
        return {LibraryActions::Outcome::Saved, StoreError::None, id, {}};
    return {LibraryActions::Outcome::Failed, stored.error, {}, {}};
}

// The one untitled series of the interface language, made when there is none yet.
QString untitledSeriesId(Transaction &tx)
{
    // The lookup goes by the translated name, so after a switch to a language with a different
    // text a separate series is made.
    const std::string name = toUtf8(LibraryTexts::untitledSeries());
    if (const std::optional<Record> existing =
            tx.db().firstWhere(Tables::series, QStringLiteral("name"), name))
        return textField(*existing, "id");
    Record series = RecordDefaults::series();
    series["name"] = name;
    stamp(series);
    tx.put(Tables::series, series);
    return textField(series, "id");
}

} // namespace

Record LibraryActions::newBookDraft(const QString &newestSeriesId)
{
    return RecordDefaults::book(newestSeriesId);
}

LibraryActions::Result LibraryActions::saveSeries(Database &db, const Record &draft)
{
    const QString name = textField(draft, "name").trimmed();
    if (name.isEmpty())
        return {};
    // Defaults go in first and the draft over them, so only fields the draft lacks are filled. The
    // name is set again afterwards because the update brings back the untrimmed one.
    Record series = RecordDefaults::series();
    series.update(draft);
    series["name"] = toUtf8(name);
    stamp(series);
    return outcomeOf(db.put(Tables::series, series), textField(series, "id"));
}

LibraryActions::Result LibraryActions::saveBook(Database &db, CurrentBook &currentBook, const Record &draft,
                                                const CoverFile *chosenCover)
{
    const QString title = textField(draft, "title").trimmed();
    if (title.isEmpty())
        return {};
    Record book = draft;
    book["title"] = toUtf8(title);
    // The id is settled before the transaction because the cover asset and the project are both
    // stored with it.
    if (textField(book, "id").isEmpty())
        book["id"] = toUtf8(newRecordId());
    const QString bookId = textField(book, "id");

    QString coverVersion;
    const StoreResult stored =
        db.transact({Tables::series, Tables::books, Tables::projects, Tables::assets}, [&](Transaction &tx) {
            if (textField(book, "seriesId").isEmpty())
                book["seriesId"] = toUtf8(untitledSeriesId(tx));
            if (chosenCover) {
                QString assetId = textField(book, "coverAssetId");
                // Reusing the existing id replaces the picture in place. The new createdAt,
                // returned as coverVersion, is what tells the replacement apart from the old
                // picture.
                if (assetId.isEmpty())
                    assetId = newRecordId();
                const Record asset = coverAssetRecord(assetId, bookId, *chosenCover);
                coverVersion = textField(asset, "createdAt");
                tx.put(Tables::assets, asset);
                book["coverAssetId"] = toUtf8(assetId);
            }
            stamp(book);
            tx.put(Tables::books, book);
            // Defaults are written only when no project exists; an unconditional put would
            // overwrite the book's existing one.
            if (!tx.db().get(Tables::projects, bookId))
                tx.put(Tables::projects, RecordDefaults::project(bookId));
        });
    if (!stored.ok())
        return outcomeOf(stored, bookId);
    // Reached only after the transaction succeeded, so a failed save leaves the current book as it
    // was.
    currentBook.setId(bookId);
    Result result = outcomeOf(stored, bookId);
    result.coverVersion = coverVersion;
    return result;
}

} // namespace tessaly
