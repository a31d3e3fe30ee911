#include "storybible/characterrelations.h"

#include "store/database.h"
#include "store/livequery.h"
#include "store/tablenames.h"
#include "storybible/characterwrites.h"

#include <algorithm>

namespace tessaly {

CharacterRelations::CharacterRelations(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
    m_query = new LiveQuery(
        db, {Tables::characterRelations}, [this] { read(); }, this);
}

CharacterRelations::~CharacterRelations() = default;

void CharacterRelations::setBook(const std::optional<QString> &bookId)
{
    if (bookId == m_bookId)
        return;
    m_bookId = bookId;
    m_query->refresh();
}

void CharacterRelations::read()
{
    m_relations = m_bookId
                      ? m_db.where(Tables::characterRelations, QStringLiteral("bookId"), toUtf8(*m_bookId))
                      : std::vector<Record>{};
    Q_EMIT changed();
}

const Record *CharacterRelations::relation(const QString &id) const
{
    const auto found = std::find_if(m_relations.begin(), m_relations.end(), [&id](const Record &relation) {
        return textField(relation, "id") == id;
    });
    return found == m_relations.end() ? nullptr : &*found;
}

std::vector<Record> CharacterRelations::of(const QString &characterId) const
{
    std::vector<Record> own;
    for (const Record &relation : m_relations)
        if (!characterId.isEmpty() && textField(relation, "characterId") == characterId)
            own.push_back(relation);
    return own;
}

StoreResult CharacterRelations::writeOwn(const std::function<StoreResult()> &work)
{
    StoreResult result;
    {
        const LiveQuery::OwnWrite own(*m_query);
        result = work();
    }
    if (result.ok())
        m_query->refresh();
    return result;
}

StoreResult CharacterRelations::add(const QString &characterId, const QString &relatedId,
                                    const QStringList &types, const QString &description,
                                    const QStringList &chapterIds)
{
    if (!m_bookId || characterId.isEmpty())
        return {StoreError::InvalidRecord, QStringLiteral("no character")};
    const Record relation =
        CharacterWrites::newRelation(*m_bookId, characterId, relatedId, types, description, chapterIds);
    return writeOwn([&] { return CharacterWrites::putRelation(m_db, relation); });
}

StoreResult CharacterRelations::removeType(const QString &relationId, const QString &type)
{
    const Record *stored = relation(relationId);
    if (!stored)
        return {StoreError::InvalidRecord, QStringLiteral("no relation")};
    const Record changed = CharacterWrites::withoutType(*stored, type);
    return writeOwn([&] { return CharacterWrites::putRelation(m_db, changed); });
}

StoreResult CharacterRelations::edit(const QString &relationId, const std::function<void(Record &)> &change)
{
    const auto found = std::find_if(m_relations.begin(), m_relations.end(), [&relationId](const Record &r) {
        return textField(r, "id") == relationId;
    });
    if (found == m_relations.end())
        return {StoreError::InvalidRecord, QStringLiteral("no relation")};
    Record changed = *found;
    change(changed);
    if (changed == *found)
        return {};
    StoreResult result;
    {
        const LiveQuery::OwnWrite own(*m_query);
        result = CharacterWrites::putRelation(m_db, changed);
    }
    if (result.ok())
        *found = m_db.get(Tables::characterRelations, relationId).value_or(changed);
    return result;
}

StoreResult CharacterRelations::remove(const QStringList &relationIds)
{
    return writeOwn([&] { return CharacterWrites::deleteRelations(m_db, relationIds); });
}

} // namespace tessaly
