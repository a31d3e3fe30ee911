#include "export/bookbundle.h"

#include "store/clock.h"
#include "store/database.h"

#include <algorithm>

namespace tessaly {

namespace {

std::vector<Record> ofBook(const Database &db, const char *table, const QString &bookId)
{
    return db.where(QString::fromLatin1(table), QStringLiteral("bookId"), toUtf8(bookId));
}

void appendAssetsOf(const Database &db, const std::vector<Record> &owners, std::vector<Record> *assets)
{
    for (const Record &owner : owners) {
        const QString id = textField(owner, "id");
        if (id.isEmpty())
            continue;
        for (Record &asset : db.where(QStringLiteral("assets"), QStringLiteral("ownerId"), toUtf8(id)))
            assets->push_back(std::move(asset));
    }
}

} // namespace

std::optional<BookBundle> buildBookBundle(const Database &db, const QString &bookId)
{
    std::optional<Record> book = db.get(QStringLiteral("books"), bookId);
    if (!book)
        return std::nullopt;
    BookBundle bundle;
    bundle.exportedAt = Clock::nowIso();
    bundle.book = std::move(*book);
    bundle.project = db.get(QStringLiteral("projects"), bookId).value_or(Record());
    bundle.chapters = db.chaptersOfBook(bookId);
    bundle.chapterAnalyses = ofBook(db, "chapterAnalyses", bookId);
    bundle.characters = ofBook(db, "characters", bookId);
    bundle.characterRelations = ofBook(db, "characterRelations", bookId);
    bundle.characterArcs = ofBook(db, "characterArcs", bookId);
    bundle.abilities = ofBook(db, "abilities", bookId);
    bundle.items = ofBook(db, "items", bookId);
    bundle.worldEntries = ofBook(db, "worldEntries", bookId);
    bundle.storyActs = ofBook(db, "storyActs", bookId);
    bundle.sceneCards = ofBook(db, "sceneCards", bookId);
    bundle.foreshadowing = ofBook(db, "foreshadowing", bookId);
    bundle.conflicts = ofBook(db, "conflicts", bookId);
    bundle.notes = ofBook(db, "notes", bookId);
    bundle.inspirationCards = ofBook(db, "inspirationCards", bookId);
    bundle.platforms = ofBook(db, "platforms", bookId);
    bundle.platformStats = ofBook(db, "platformStats", bookId);

    appendAssetsOf(db, {bundle.book}, &bundle.assets);
    appendAssetsOf(db, bundle.characters, &bundle.assets);
    appendAssetsOf(db, bundle.worldEntries, &bundle.assets);
    appendAssetsOf(db, bundle.inspirationCards, &bundle.assets);
    std::sort(bundle.assets.begin(), bundle.assets.end(),
              [](const Record &a, const Record &b) { return textField(a, "id") < textField(b, "id"); });
    return bundle;
}

} // namespace tessaly
