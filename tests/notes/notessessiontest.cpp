#include "notesfixture.h"

#include "app/workingcopy.h"
#include "notes/notessession.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QTest>
#include <QTimer>

namespace tessaly::test {
namespace {

class NotesSessionTest : public NotesTest
{
protected:
    NotesSession &session()
    {
        if (!m_notes) {
            m_notes = std::make_unique<NotesSession>(m_db, m_toasts);
            m_notes->setBook(m_bookId);
        }
        return *m_notes;
    }
    void retitle(const QString &title)
    {
        session().editNote([title](Record &note) { note["title"] = toUtf8(title); });
    }
    QString storedTitle(const QString &id) const { return textField(stored(Tables::notes, id), "title"); }

    std::unique_ptr<NotesSession> m_notes;
};

TEST_F(NotesSessionTest, ListsOnlyTheBooksNotesAndOpensTheFirst)
{
    const QString mine = addNote(QStringLiteral("Mine"));
    Record loose = RecordDefaults::note(QString());
    ASSERT_TRUE(m_db.put(Tables::notes, loose).ok());
    EXPECT_EQ(session().listed().size(), 1u);
    EXPECT_EQ(session().openId(), mine);
}

TEST_F(NotesSessionTest, ASelectedNoteFilteredOutStaysOpen)
{
    const QString first = addNote(QStringLiteral("Apple"));
    const QString second = addNote(QStringLiteral("Banana"));
    session().select(second);
    session().setFilter({QStringLiteral("apple"), {}, NoteSort::Latest});
    EXPECT_EQ(session().listed().size(), 1u);
    EXPECT_EQ(session().openId(), second);
    session().select(QStringLiteral("gone"));
    EXPECT_EQ(session().openId(), first);
}

TEST_F(NotesSessionTest, OpeningAnotherNoteDropsUnsavedEdits)
{
    const QString first = addNote(QStringLiteral("First"));
    const QString second = addNote(QStringLiteral("Second"));
    session().select(first);
    retitle(QStringLiteral("Edited"));
    session().select(second);
    session().select(first);
    EXPECT_EQ(storedTitle(first), QStringLiteral("First"));
    EXPECT_EQ(textField(session().openNote()->draft(), "title"), QStringLiteral("First"));
}

TEST_F(NotesSessionTest, EveryThirtySecondsTheOpenNoteIsStoredAndAutoSavedShown)
{
    const QString id = addNote(QStringLiteral("Draft"), {{"updatedAt", "2026-01-01T00:00:00.000Z"}});
    session().select(id);
    auto *timer = session().findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 30000);
    EXPECT_TRUE(timer->isActive());
    timer->setInterval(1); // stands in for the half minute
    ASSERT_TRUE(waitFor([&] { return m_toastTexts.contains(QStringLiteral("Auto-saved")); }));
    // Stored although nothing changed, with a fresh updatedAt.
    EXPECT_EQ(textField(stored(Tables::notes, id), "updatedAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));
    retitle(QStringLiteral("Typed"));
    ASSERT_TRUE(waitForValue([&] { return storedTitle(id); }, QStringLiteral("Typed")));
}

TEST_F(NotesSessionTest, SaveAndPinStoreAtOnceWithoutAToast)
{
    const QString id = addNote(QStringLiteral("Old"), {{"updatedAt", "2026-01-01T00:00:00.000Z"}});
    session().select(id);
    retitle(QStringLiteral("New"));
    ASSERT_TRUE(session().saveNote());
    EXPECT_EQ(storedTitle(id), QStringLiteral("New"));
    EXPECT_EQ(textField(stored(Tables::notes, id), "updatedAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));
    ASSERT_TRUE(session().togglePin());
    EXPECT_TRUE(boolField(stored(Tables::notes, id), "pinned"));
    EXPECT_TRUE(m_toastTexts.isEmpty());
}

TEST_F(NotesSessionTest, NewNoteIsSelectedAndDeleteClearsTheSelection)
{
    const QString older = addNote(QStringLiteral("Older"));
    ASSERT_TRUE(session().createNote());
    const QString created = session().openId();
    EXPECT_NE(created, older);
    EXPECT_EQ(session().selectedId(), created);
    const Record record = stored(Tables::notes, created);
    EXPECT_EQ(textField(record, "bookId"), m_bookId);
    EXPECT_EQ(textField(record, "title"), QString());
    EXPECT_FALSE(boolField(record, "pinned"));
    EXPECT_EQ(textField(record, "createdAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));

    retitle(QStringLiteral("Unsaved"));
    ASSERT_TRUE(session().deleteNote());
    EXPECT_FALSE(m_db.get(Tables::notes, created).has_value()); // the pending edit did not bring it back
    EXPECT_TRUE(session().selectedId().isEmpty());
    EXPECT_EQ(session().openId(), older);
}

TEST_F(NotesSessionTest, LeavingStoresPendingEdits)
{
    const QString id = addNote(QStringLiteral("Before"));
    session().select(id);
    retitle(QStringLiteral("After"));
    ASSERT_TRUE(session().flush());
    EXPECT_EQ(storedTitle(id), QStringLiteral("After"));
}

} // namespace
} // namespace tessaly::test
