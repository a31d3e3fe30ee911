/*
 * Fills the test database with the records that character tests start from. SetUp stores a book
 * and keeps its id, which the add methods put into what they create, so it has to run before them.
 * Those methods return the id of the new record, and stored reads a record back to check what was
 * written.
 */
#include "charactersfixture.h"

#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "storybible/characterwrites.h"

namespace tessaly::test {

void CharactersTest::SetUp()
{
    ViewTest::SetUp();
    Record book = RecordDefaults::book(QString());
    m_bookId = textField(book, "id");
    ASSERT_TRUE(m_db.put(Tables::books, book).ok());
}

QString CharactersTest::addCharacter(const QString &name, const Record &fields)
{
    Record character = RecordDefaults::character(m_bookId);
    character["name"] = toUtf8(name);
    // Applied last, so the given fields win over the defaults and even over the name.
    character.update(fields);
    EXPECT_TRUE(m_db.put(Tables::characters, character).ok());
    return textField(character, "id");
}

QString CharactersTest::addChapter(const QString &title, const QString &content, int sortOrder)
{
    Record chapter = RecordDefaults::chapter(m_bookId, sortOrder);
    chapter["title"] = toUtf8(title);
    chapter["content"] = toUtf8(content);
    EXPECT_TRUE(m_db.put(Tables::chapters, chapter).ok());
    return textField(chapter, "id");
}

QString CharactersTest::addRelation(const QString &from, const QString &to, const QStringList &types)
{
    // This call builds the relation; the put below stores it.
    const Record relation = CharacterWrites::newRelation(m_bookId, from, to, types);
    EXPECT_TRUE(m_db.put(Tables::characterRelations, relation).ok());
    return textField(relation, "id");
}

Record CharactersTest::stored(const QString &table, const QString &id) const
{
    // A missing record comes back as an empty one, so a test fails on its comparison and not on an
    // empty optional.
    return m_db.get(table, id).value_or(Record());
}

} // namespace tessaly::test
