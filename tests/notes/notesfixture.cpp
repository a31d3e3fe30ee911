/*
 * Gives note tests a stored current book, and puts notes and cards directly into the database
 * without going through a session.
 */
#include "notesfixture.h"

#include "store/recorddefaults.h"
#include "store/tablenames.h"

namespace tessaly::test {

void NotesTest::SetUp()
{
    ViewTest::SetUp();
    Record book = RecordDefaults::book(QString());
    m_bookId = textField(book, "id");
    // The book is stored before it becomes current, so that anything reacting to the id can find
    // its record.
    ASSERT_TRUE(m_db.put(Tables::books, book).ok());
    m_currentBook.setId(m_bookId);
}

QString NotesTest::addNote(const QString &title, const Record &fields)
{
    Record note = RecordDefaults::note(m_bookId);
    note["title"] = toUtf8(title);
    // Merged last, so given fields replace the defaults and even the title.
    note.update(fields);
    EXPECT_TRUE(m_db.put(Tables::notes, note).ok());
    return textField(note, "id");
}

QString NotesTest::addCard(const Record &fields)
{
    Record card = RecordDefaults::inspirationCard(m_bookId, QStringLiteral("text"));
    card.update(fields);
    EXPECT_TRUE(m_db.put(Tables::inspirationCards, card).ok());
    return textField(card, "id");
}

Record NotesTest::stored(const QString &table, const QString &id) const
{
    return m_db.get(table, id).value_or(Record());
}

} // namespace tessaly::test
