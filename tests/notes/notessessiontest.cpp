/*
 * Checks when a NotesSession stores the open note, without any widgets. Edits go into the draft of
 * a working copy and reach the database through a timed save, an explicit save, opening another
 * note or leaving; the tests read the record back to see which happened. The last group changes
 * the note over a second connection and checks that neither the restored text nor the unsaved edit
 * is lost.
 */
#include "notesfixture.h"

#include "app/workingcopy.h"
#include "notes/notessession.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QTest>

#include <QTimer>
#include <sqlite3.h>

namespace tessaly::test {
namespace {

class NotesSessionTest : public NotesTest
{
protected:
    // Created on first use and given the book then, so notes a test adds beforehand are there when
    // the session first reads the book.
    NotesSession &session()
    {
        if (!m_notes) {
            m_notes = std::make_unique<NotesSession>(m_db);
            m_notes->setBook(m_bookId);
        }
        return *m_notes;
    }
    // Changes only the draft, as typing would; the record stays as it was until something stores
    // it. The title is captured by value, so the edit does not depend on the caller's string.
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
    // A note with an empty book id is in the table but must not be listed.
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
    // No note has this id, so the session falls back to the first listed note, which under the
    // filter is Apple.
    session().select(QStringLiteral("gone"));
    EXPECT_EQ(session().openId(), first);
}

TEST_F(NotesSessionTest, OpeningAnotherNoteStoresTheEditFirst)
{
    const QString first = addNote(QStringLiteral("First"));
    const QString second = addNote(QStringLiteral("Second"));
    ASSERT_TRUE(session().select(first).ok());
    retitle(QStringLiteral("Edited"));
    ASSERT_TRUE(session().select(second).ok());
    EXPECT_EQ(storedTitle(first), QStringLiteral("Edited"));
    EXPECT_EQ(session().openId(), second);
}

TEST_F(NotesSessionTest, ARefusedStoreKeepsTheNoteOpenWithItsEdit)
{
    const QString first = addNote(QStringLiteral("First"));
    const QString second = addNote(QStringLiteral("Second"));
    ASSERT_TRUE(session().select(first).ok());
    retitle(QStringLiteral("Edited"));
    // With query_only on, the connection still reads but refuses writes, so only the store inside
    // select() fails. The session must then stay on the first note, since moving on would lose the
    // edit.
    sqlite3_exec(m_db.handle(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr); // writes fail
    EXPECT_FALSE(session().select(second).ok());
    EXPECT_EQ(session().openId(), first);
    EXPECT_EQ(textField(session().openNote()->draft(), "title"), QStringLiteral("Edited"));
    EXPECT_TRUE(session().openNote()->isPending());
}

TEST_F(NotesSessionTest, TheTimedSaveStoresEditsOnlyAndShowsNothing)
{
    // The stamp lies two months before the time the test expects on a save, so any store that
    // re-stamps the note shows. The first wait covers five save periods.
    const QString id = addNote(QStringLiteral("Draft"), {{"updatedAt", "2026-01-01T00:00:00.000Z"}});
    session().setSaveRule(SaveRule::every(std::chrono::milliseconds(20)));
    ASSERT_TRUE(session().select(id).ok());
    // A note left open and untouched is not re-stamped: its place under "Latest" stays.
    QTest::qWait(100);
    EXPECT_EQ(textField(stored(Tables::notes, id), "updatedAt"), QStringLiteral("2026-01-01T00:00:00.000Z"));
    retitle(QStringLiteral("Typed"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedTitle(id) == QLatin1String("Typed"); }));
    EXPECT_EQ(textField(stored(Tables::notes, id), "updatedAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));
    EXPECT_TRUE(m_toastTexts.isEmpty());
    // The list takes the stored note without reading the table again.
    EXPECT_EQ(textField(session().listed().front(), "title"), QStringLiteral("Typed"));
}

TEST_F(NotesSessionTest, SaveAndPinStoreAtOnceWithoutAToast)
{
    const QString id = addNote(QStringLiteral("Old"), {{"updatedAt", "2026-01-01T00:00:00.000Z"}});
    session().select(id);
    // Saving without an edit succeeds but leaves the stamp alone; only the save after retitle()
    // sets a new one.
    ASSERT_TRUE(session().saveNote().ok());
    EXPECT_EQ(textField(stored(Tables::notes, id), "updatedAt"), QStringLiteral("2026-01-01T00:00:00.000Z"));
    retitle(QStringLiteral("New"));
    ASSERT_TRUE(session().saveNote().ok());
    EXPECT_EQ(storedTitle(id), QStringLiteral("New"));
    EXPECT_EQ(textField(stored(Tables::notes, id), "updatedAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));
    ASSERT_TRUE(session().togglePin().ok());
    EXPECT_TRUE(boolField(stored(Tables::notes, id), "pinned"));
    EXPECT_TRUE(m_toastTexts.isEmpty());
}

TEST_F(NotesSessionTest, NewNoteIsSelectedAndDeleteClearsTheSelection)
{
    const QString older = addNote(QStringLiteral("Older"));
    ASSERT_TRUE(session().createNote().ok());
    const QString created = session().openId();
    EXPECT_NE(created, older);
    EXPECT_EQ(session().selectedId(), created);
    const Record record = stored(Tables::notes, created);
    EXPECT_EQ(textField(record, "bookId"), m_bookId);
    EXPECT_EQ(textField(record, "title"), QString());
    EXPECT_FALSE(boolField(record, "pinned"));
    EXPECT_EQ(textField(record, "createdAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));

    retitle(QStringLiteral("Unsaved"));
    ASSERT_TRUE(session().deleteNote().ok());
    EXPECT_FALSE(m_db.get(Tables::notes, created).has_value()); // the pending edit did not bring it back
    // The selection and the open note are separate: deleting clears the selected id, yet the
    // session goes on to open the remaining note.
    EXPECT_TRUE(session().selectedId().isEmpty());
    EXPECT_EQ(session().openId(), older);
}

TEST_F(NotesSessionTest, LeavingStoresTheEditAndStopsTheTimedSave)
{
    const QString id = addNote(QStringLiteral("Before"));
    session().setSaveRule(SaveRule::every(std::chrono::milliseconds(20)));
    session().select(id);
    retitle(QStringLiteral("After"));
    ASSERT_TRUE(session().leave().ok());
    EXPECT_EQ(storedTitle(id), QStringLiteral("After"));
    // Read after leave() has stored the edit, so any difference later comes from a timer still
    // running.
    const quint32 version = m_db.dataVersion();
    QTest::qWait(100); // several periods while the view is hidden
    EXPECT_EQ(m_db.dataVersion(), version);
}

// Another program (a restore from the command line) rewrites the open note.
class NotesOutsideCommitTest : public NotesSessionTest
{
protected:
    // The base set-up has to come first because it creates the book that addNote() and session()
    // use.
    void SetUp() override
    {
        NotesSessionTest::SetUp();
        m_id = addNote(QStringLiteral("Before restore"));
        session().setSaveRule(SaveRule::every(std::chrono::milliseconds(20)));
        ASSERT_TRUE(session().select(m_id).ok());
    }
    // Rewrites title and content over a connection of its own, then has m_db look for the change.
    // The other connection is closed before that check.
    void restoreElsewhere()
    {
        Database other;
        ASSERT_TRUE(other.open(m_db.path()).ok());
        Record note = stored(Tables::notes, m_id);
        note["title"] = "Restored";
        note["content"] = "<p>restored</p>";
        ASSERT_TRUE(other.put(Tables::notes, note).ok());
        other.close();
        m_db.checkForOutsideChanges(); // the window's watch, without waiting for it
    }

    QString m_id;
};

TEST_F(NotesOutsideCommitTest, WithoutAnEditTheOpenNoteShowsTheRestoredOne)
{
    restoreElsewhere();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return textField(session().openNote()->draft(), "title") == QLatin1String("Restored"); }));
    // Five save periods and a leave() must not put the old title back: taking over the restored
    // record does not count as an edit.
    QTest::qWait(100);
    ASSERT_TRUE(session().leave().ok());
    EXPECT_EQ(storedTitle(m_id), QStringLiteral("Restored"));
}

TEST_F(NotesOutsideCommitTest, APendingEditIsKeptAsideNotWrittenBack)
{
    retitle(QStringLiteral("Typed before the restore"));
    // Order matters here: timed saving is off while the restore lands, so the edit is still
    // pending when it meets the new record, and is switched on again afterwards to show that the
    // timer does not write it back.
    session().setSaveRule(SaveRule::explicitOnly()); // the restore lands before the timed save
    restoreElsewhere();
    WorkingCopy &note = *session().openNote();
    session().setSaveRule(SaveRule::every(std::chrono::milliseconds(20)));
    QTest::qWait(100);
    ASSERT_TRUE(session().leave().ok());
    EXPECT_EQ(storedTitle(m_id), QStringLiteral("Restored"));
    EXPECT_EQ(textField(stored(Tables::notes, m_id), "content"), QStringLiteral("<p>restored</p>"));
    ASSERT_TRUE(note.keptAside().has_value());
    EXPECT_EQ(textField(*note.keptAside(), "title"), QStringLiteral("Typed before the restore"));

    // Taken back, it is the author's edit over the restored note.
    session().enter();
    note.restoreKeptAside();
    ASSERT_TRUE(session().saveNote().ok());
    EXPECT_EQ(storedTitle(m_id), QStringLiteral("Typed before the restore"));
    // Only the title was edited, so only the title returns; the content stays as restored.
    EXPECT_EQ(textField(stored(Tables::notes, m_id), "content"), QStringLiteral("<p>restored</p>"));
}

} // namespace
} // namespace tessaly::test
