/*
 * Holds the relations of one book in memory and turns each change into a store write. Reads search
 * the records that OwnedRecords holds for the current owner, the book id. New relations and type
 * removals are built by CharacterWrites and then put through OwnedRecords, while a deletion writes
 * to the database itself and goes through the same query. setBook has to come before add, which
 * refuses to work without a book.
 */
#include "storybible/characterrelations.h"

#include "app/ownwrite.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "storybible/characterwrites.h"
#include "storybible/ownedrecords.h"

#include <algorithm>

namespace tessaly {

CharacterRelations::CharacterRelations(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_records(new OwnedRecords(db, {Tables::characterRelations, QStringLiteral("bookId")}, this))
{
    connect(m_records, &OwnedRecords::changed, this, &CharacterRelations::changed);
}

CharacterRelations::~CharacterRelations() = default;

LiveQuery *CharacterRelations::query() const
{
    return m_records->query();
}

void CharacterRelations::setBook(const std::optional<QString> &bookId)
{
    // The optional is kept beside the owner because the owner turns "no book" into an empty
    // string, and add has to tell the two apart.
    m_bookId = bookId;
    m_records->setOwner(bookId.value_or(QString()));
}

const std::vector<Record> &CharacterRelations::all() const
{
    return m_records->records();
}

// The pointer reaches into the vector of all(), so use it before the records change and do not
// keep it.
const Record *CharacterRelations::relation(const QString &id) const
{
    const std::vector<Record> &relations = all();
    const auto found = std::find_if(relations.begin(), relations.end(), [&id](const Record &relation) {
        return textField(relation, "id") == id;
    });
    return found == relations.end() ? nullptr : &*found;
}

// Only the characterId side is compared: a relation from A to B is listed for A, not for B. An
// empty id gives an empty list.
std::vector<Record> CharacterRelations::of(const QString &characterId) const
{
    std::vector<Record> own;
    for (const Record &relation : all())
        if (!characterId.isEmpty() && textField(relation, "characterId") == characterId)
            own.push_back(relation);
    return own;
}

StoreResult CharacterRelations::add(const QString &characterId, const QString &relatedId,
                                    const QStringList &types, const QString &description,
                                    const QStringList &chapterIds)
{
    if (!m_bookId || characterId.isEmpty())
        return {StoreError::InvalidRecord, QStringLiteral("no character")};
    return m_records->put(
        CharacterWrites::newRelation(*m_bookId, characterId, relatedId, types, description, chapterIds));
}

StoreResult CharacterRelations::removeType(const QString &relationId, const QString &type)
{
    const Record *stored = relation(relationId);
    if (!stored)
        return {StoreError::InvalidRecord, QStringLiteral("no relation")};
    return m_records->put(CharacterWrites::withoutType(*stored, type));
}

StoreResult CharacterRelations::edit(const QString &relationId, const std::function<void(Record &)> &change)
{
    return m_records->edit(relationId, change);
}

StoreResult CharacterRelations::remove(const QStringList &relationIds)
{
    return writeAndReread(*query(), [&] { return CharacterWrites::deleteRelations(m_db, relationIds); });
}

} // namespace tessaly
