/*
 * Makes a new book current for each test, and adds or reads back records for it.
 */
#include "notesfixture.h"

#include "store/tablenames.h"

namespace tessaly::test {

void NotesTest::SetUp()
{
    ViewTest::SetUp();
    m_bookId = m_build.book();
    m_currentBook.setId(m_bookId);
}

QString NotesTest::addNote(const QString &title, const Record &fields)
{
    Record titled = {{"title", toUtf8(title)}};
    // A title among the fields wins over the argument, because update() overwrites keys already
    // set.
    titled.update(fields);
    return m_build.note(m_bookId, titled);
}

QString NotesTest::addCard(const Record &fields)
{
    return m_build.card(m_bookId, fields);
}

Record NotesTest::stored(const QString &table, const QString &id) const
{
    return m_db.get(table, id).value_or(Record());
}

} // namespace tessaly::test
