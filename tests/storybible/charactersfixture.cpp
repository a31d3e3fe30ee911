/*
 * Creates one book in SetUp and puts the characters, chapters and relations of a test into it,
 * after the base SetUp has made the workspace ready.
 */
#include "charactersfixture.h"

#include "store/tablenames.h"
#include "storybible/characterwrites.h"

namespace tessaly::test {

void CharactersTest::SetUp()
{
    ViewTest::SetUp();
    m_bookId = m_build.book();
}

QString CharactersTest::addCharacter(const QString &name, const Record &fields)
{
    Record named = {{"name", toUtf8(name)}};
    // Keys in fields replace those already there, so a name given in fields wins over the
    // argument.
    named.update(fields);
    return m_build.character(m_bookId, named);
}

QString CharactersTest::addChapter(const QString &title, const QString &content, int sortOrder)
{
    return m_build.chapter(
        m_bookId, {{"title", toUtf8(title)}, {"content", toUtf8(content)}, {"sortOrder", sortOrder}});
}

QString CharactersTest::addRelation(const QString &from, const QString &to, const QStringList &types)
{
    return m_build.put(Tables::characterRelations, CharacterWrites::newRelation(m_bookId, from, to, types));
}

Record CharactersTest::stored(const QString &table, const QString &id) const
{
    // A missing record comes back as a default Record instead of failing.
    return m_db.get(table, id).value_or(Record());
}

} // namespace tessaly::test
