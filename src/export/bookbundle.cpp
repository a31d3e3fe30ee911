/*
 * Gathers what is stored for one book into a single value, so a Markdown layout can be written
 * from it without further queries. The book record is read first, and its absence ends the work;
 * the tables that carry the book's id follow, and the assets come last because they are found
 * through owners loaded before them. Beside these reads, a search for unreadable records adds its
 * findings to one shared skipped list.
 */
#include "export/bookbundle.h"

#include "export/unreadablerecords.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"

#include <algorithm>

namespace tessaly {

namespace {

const QString bookIdField = QStringLiteral("bookId");

// The book's records of a table; those the store cannot read are named in skipped.
std::vector<Record> ofBook(const Database &db, const QString &table, const QString &bookId,
                           QStringList *skipped)
{
    *skipped += unreadableRecords(db, table, bookIdField, bookId);
    return db.where(table, bookIdField, toUtf8(bookId));
}

// Assets are looked up by ownerId, with one query per owner, so owners must be loaded before this
// is called. An owner with an empty id is passed over.
void appendAssetsOf(const Database &db, const std::vector<Record> &owners, BookBundle *bundle)
{
    const QString ownerField = QStringLiteral("ownerId");
    for (const Record &owner : owners) {
        const QString id = textField(owner, "id");
        if (id.isEmpty())
            continue;
        bundle->skipped += unreadableRecords(db, Tables::assets, ownerField, id);
        for (Record &asset : db.where(Tables::assets, ownerField, toUtf8(id)))
            bundle->assets.push_back(std::move(asset));
    }
}

} // namespace

std::optional<BookBundle> buildBookBundle(const Database &db, const QString &bookId)
{
    std::optional<Record> book = db.get(Tables::books, bookId);
    if (!book)
        return std::nullopt;
    BookBundle bundle;
    QStringList *skipped = &bundle.skipped;
    bundle.exportedAt = Clock::nowIso();
    bundle.book = std::move(*book);
    // The project is stored under the book's own id, so the book id serves as its key here and in
    // the search for damaged records below.
    bundle.project = db.get(Tables::projects, bookId).value_or(Record());
    *skipped += unreadableRecords(db, Tables::projects, QStringLiteral("key"), bookId);
    // Chapters have their own query because they are wanted in chapter order; ofBook would give
    // them in id order.
    bundle.chapters = db.chaptersOfBook(bookId);
    *skipped += unreadableRecords(db, Tables::chapters, bookIdField, bookId);
    bundle.chapterAnalyses = ofBook(db, Tables::chapterAnalyses, bookId, skipped);
    bundle.characters = ofBook(db, Tables::characters, bookId, skipped);
    bundle.characterRelations = ofBook(db, Tables::characterRelations, bookId, skipped);
    bundle.characterArcs = ofBook(db, Tables::characterArcs, bookId, skipped);
    bundle.abilities = ofBook(db, Tables::abilities, bookId, skipped);
    bundle.items = ofBook(db, Tables::items, bookId, skipped);
    bundle.worldEntries = ofBook(db, Tables::worldEntries, bookId, skipped);
    bundle.storyActs = ofBook(db, Tables::storyActs, bookId, skipped);
    bundle.sceneCards = ofBook(db, Tables::sceneCards, bookId, skipped);
    bundle.foreshadowing = ofBook(db, Tables::foreshadowing, bookId, skipped);
    bundle.conflicts = ofBook(db, Tables::conflicts, bookId, skipped);
    bundle.notes = ofBook(db, Tables::notes, bookId, skipped);
    bundle.inspirationCards = ofBook(db, Tables::inspirationCards, bookId, skipped);
    bundle.platforms = ofBook(db, Tables::platforms, bookId, skipped);
    bundle.platformStats = ofBook(db, Tables::platformStats, bookId, skipped);

    appendAssetsOf(db, {bundle.book}, &bundle);
    appendAssetsOf(db, bundle.characters, &bundle);
    appendAssetsOf(db, bundle.worldEntries, &bundle);
    appendAssetsOf(db, bundle.inspirationCards, &bundle);
    // The assets were appended owner by owner, so ids of different owners are not yet in order
    // relative to each other. Sorting the whole list gives the ascending id order that the bundle
    // promises.
    std::sort(bundle.assets.begin(), bundle.assets.end(),
              [](const Record &a, const Record &b) { return textField(a, "id") < textField(b, "id"); });
    return bundle;
}

} // namespace tessaly
