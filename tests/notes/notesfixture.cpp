#include "notesfixture.h"

#include "app/i18n.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

namespace tessaly::test {

void NotesTest::SetUp()
{
    WorkspaceTest::SetUp();
    m_language = I18n::instance().language();
    I18n::instance().setLanguage(QStringLiteral("en"));
    m_preferenceStore = std::make_unique<PreferenceStore>(pathInTemp(QStringLiteral("preferences.ini")));
    m_preferences = std::make_unique<Preferences>(*m_preferenceStore);
    m_workspace = std::make_unique<Workspace>(
        Workspace{m_db, *m_preferences, m_session, m_events, m_currentBook, m_toasts});
    QObject::connect(&m_toasts, &ToastCenter::toastRequested,
                     [this](const QString &text, ToastKind, int) { m_toastTexts.append(text); });
    Record book = RecordDefaults::book(QString());
    m_bookId = textField(book, "id");
    ASSERT_TRUE(m_db.put(Tables::books, book).ok());
    m_currentBook.setId(m_bookId);
}

void NotesTest::TearDown()
{
    m_workspace.reset();
    m_preferences.reset();
    m_preferenceStore.reset();
    I18n::instance().setLanguage(m_language);
    WorkspaceTest::TearDown();
}

QString NotesTest::addNote(const QString &title, const Record &fields)
{
    Record note = RecordDefaults::note(m_bookId);
    note["title"] = toUtf8(title);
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
