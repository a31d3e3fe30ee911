/*
 * Exercises the session behind the desk, which holds the selection, the pending edit, the saves
 * and the undo of a deletion. A test sets the editor's text, calls noteEdit() and then selects,
 * flushes or leaves, and compares the stored chapters with the signals received. Writes made past
 * the session reach it through its live query once the event loop runs, so such tests wait or
 * process events. Failing saves come from a page limit on the database, and outside changes from a
 * second connection to the same file.
 */
#include "deskviewfixture.h"

#include "app/i18n.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/recorddefaults.h"
#include "writing/desksession.h"
#include "writing/quickswitchersearch.h"

#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

namespace tessaly::test {
namespace {

// The desk's rules without a window: the session over the fixture's workspace, shown, with an
// "editor" that holds m_typed. What the session tells the author is collected in m_told and
// m_failed; the workspace's toasts must stay silent, as only the view shows them.
class DeskSessionTest : public DeskViewTest
{
protected:
    // The callback reads m_typed when the session asks for it, so a test must set the text before
    // the save and not before this call. The signals are connected before start(), so that nothing
    // reported while starting is lost.
    DeskSession &createSession()
    {
        m_deskSession =
            std::make_unique<DeskSession>(*m_workspace, [this] { return ChapterContent(m_typed); });
        QObject::connect(m_deskSession.get(), &DeskSession::notice,
                         [this](const QString &text, ToastKind, int) { m_told.append(text); });
        QObject::connect(m_deskSession.get(), &DeskSession::writeFailed,
                         [this](const StoreResult &result) { m_failed.append(result.error); });
        QObject::connect(m_deskSession.get(), &DeskSession::chapterDeleted,
                         [this](const DeskSession::Undo &undo) { m_undo = undo; });
        return *m_deskSession;
    }
    // Starts the session and marks it shown; tests of what happens before the desk is visible use
    // createSession() and do these steps themselves.
    DeskSession &openSession()
    {
        createSession();
        m_deskSession->start();
        m_deskSession->setShown(true);
        return *m_deskSession;
    }
    void TearDown() override
    {
        // The session holds a reference to the workspace, so it has to go before the base class
        // takes that down.
        m_deskSession.reset();
        DeskViewTest::TearDown();
    }
    void setStorageFull(bool full)
    {
        // SQLite refuses a write that would grow the file past the page limit and reports the
        // database as full. The large value lifts the limit again, so the same connection can go
        // on writing.
        sqlite3_exec(m_db.handle(),
                     full ? "PRAGMA max_page_count = 60" : "PRAGMA max_page_count = 1073741823", nullptr,
                     nullptr, nullptr);
    }
    // Past what a workspace of 60 pages can take.
    static QString longText(const QString &word)
    {
        // At SQLite's default page size of 4096 bytes, 60 pages hold 245760 bytes, fewer than the
        // 300000 of a repeated one-byte letter.
        return QStringLiteral("<p>%1</p>").arg(word.repeated(300000));
    }

    QString m_typed;
    std::unique_ptr<DeskSession> m_deskSession;
    QStringList m_told;
    QList<StoreError> m_failed;
    // Empty until a chapter is deleted through the session. Calling it takes that deletion back
    // and tells whether it worked.
    DeskSession::Undo m_undo;
};

TEST_F(DeskSessionTest, SelectionKeepsTheChosenChapterElseTheFirst)
{
    const QString one = addChapter(m_bookId, 0);
    const QString two = addChapter(m_bookId, 1);
    const QString three = addChapter(m_bookId, 2);
    DeskSession &session = openSession();
    EXPECT_EQ(session.selectedId(), one);
    ASSERT_TRUE(session.select(three));
    EXPECT_EQ(session.selectedNumber(), 3);

    // Deleted elsewhere: the first remaining chapter, once the commit's turn is over.
    ASSERT_TRUE(m_db.remove(QStringLiteral("chapters"), three).ok());
    // The session learns of the removal only when the event loop runs, so the new selection is
    // waited for and not read at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.selectedId() == one; }, 1000));
    ASSERT_TRUE(m_db.remove(QStringLiteral("chapters"), one).ok());
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.selectedId() == two; }, 1000));

    // A chapter of another book, or none, selects the first of this book.
    const QString elsewhere = addChapter(QStringLiteral("book-2"), 0);
    // The call succeeds although the chapter asked for is not selected: an id outside the book is
    // no error, it just leads to the first chapter.
    ASSERT_TRUE(session.select(elsewhere));
    EXPECT_EQ(session.selectedId(), two);
}

TEST_F(DeskSessionTest, EachBookReopensAtTheChapterLastShown)
{
    addChapter(m_bookId, 0);
    const QString two = addChapter(m_bookId, 1);
    putBook(QStringLiteral("book-2"), QStringLiteral("Other"));
    const QString otherFirst = addChapter(QStringLiteral("book-2"), 0);
    const QString otherSecond = addChapter(QStringLiteral("book-2"), 1);
    DeskSession &session = openSession();
    ASSERT_TRUE(session.select(two));
    m_currentBook.setId(QStringLiteral("book-2"));
    // A book never opened before starts at its first chapter; one visited earlier returns to the
    // chapter left.
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.bookId() == QStringLiteral("book-2"); }, 1000));
    EXPECT_EQ(session.selectedId(), otherFirst);
    ASSERT_TRUE(session.select(otherSecond));
    m_currentBook.setId(m_bookId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.bookId() == m_bookId; }, 1000));
    EXPECT_EQ(session.selectedId(), two);

    // Started again, as on the next launch.
    m_deskSession.reset();
    EXPECT_EQ(openSession().selectedId(), two);
}

TEST_F(DeskSessionTest, AnEditIsStoredInTheChapterEditedBeforeAnotherIsShown)
{
    const QString one = addChapter(m_bookId, 0, QStringLiteral("<p>first</p>"));
    const QString two = addChapter(m_bookId, 1, QStringLiteral("<p>second</p>"));
    DeskSession &session = openSession();
    QStringList loaded;
    QObject::connect(&session, &DeskSession::editorContentChanged,
                     [&loaded](const QString &content) { loaded.append(content); });
    // The text in the editor belongs to the first chapter until the selection moves. select() has
    // to store it there before switching; done the other way round, it would overwrite the second
    // chapter.
    m_typed = QStringLiteral("<p>first and more</p>");
    session.noteEdit();
    ASSERT_TRUE(session.select(two));
    EXPECT_EQ(textField(chapter(one), "content"), m_typed);
    EXPECT_EQ(textField(chapter(two), "content"), QStringLiteral("<p>second</p>"));
    ASSERT_FALSE(loaded.isEmpty());
    EXPECT_EQ(loaded.last(), QStringLiteral("<p>second</p>"));
}

TEST_F(DeskSessionTest, ScriptConversionChangesQuotationMarksOnlyWhenAsked)
{
    const QString one = addChapter(m_bookId, 0, QStringLiteral("<p>“简体”</p>"));
    DeskSession &session = openSession();
    EXPECT_FALSE(session.convertsQuotationMarks());
    // The characters change and the curly marks stay, as converting the marks is off until asked
    // for.
    session.convertScript(true);
    EXPECT_EQ(textField(chapter(one), "content"), QStringLiteral("<p>“簡體”</p>"));

    session.setConvertsQuotationMarks(true);
    // A new session must find the switch set, which shows that it is stored. Corner brackets then
    // replace the curly marks, and converting back restores both the characters and the marks.
    m_deskSession.reset();
    DeskSession &again = openSession();
    ASSERT_TRUE(again.convertsQuotationMarks());
    again.convertScript(true);
    EXPECT_EQ(textField(chapter(one), "content"), QStringLiteral("<p>「簡體」</p>"));
    again.convertScript(false);
    EXPECT_EQ(textField(chapter(one), "content"), QStringLiteral("<p>“简体”</p>"));
}

TEST_F(DeskSessionTest, AFailingSaveKeepsTheAuthorOnTheChapterAndTheBook)
{
    const QString one = addChapter(m_bookId, 0, QStringLiteral("<p>first</p>"));
    const QString two = addChapter(m_bookId, 1);
    putBook(QStringLiteral("book-2"), QStringLiteral("Other"));
    const QString other = addChapter(QStringLiteral("book-2"), 0, QStringLiteral("<p>other</p>"));
    DeskSession &session = openSession();
    m_typed = longText(QStringLiteral("x"));
    session.noteEdit();
    setStorageFull(true);
    // Selecting saves first. As that fails, the call returns false and the selection stays, since
    // moving on would drop the unsaved text.
    EXPECT_FALSE(session.select(two));
    EXPECT_EQ(session.selectedId(), one);
    // The save is tried again and fails again: the result says so each time, but the signal was
    // sent only for the first failure of the run.
    EXPECT_EQ(session.leave().error, StoreError::StorageFull);       // the view says it again
    EXPECT_EQ(m_failed, QList<StoreError>{StoreError::StorageFull}); // told once per failing run
    EXPECT_TRUE(m_toastTexts.isEmpty());
    ASSERT_TRUE(session.pendingText());
    EXPECT_EQ(session.pendingText()->plainText, QString(300000, QLatin1Char('x')));

    // The book changes while the save fails: the edit stays with its chapter, the desk on its book.
    m_currentBook.setId(QStringLiteral("book-2"));
    // Lets the session see the change of book. It has to save before following, cannot, and stays
    // where it is.
    QCoreApplication::processEvents();
    EXPECT_EQ(session.bookId(), m_bookId);
    EXPECT_EQ(session.selectedId(), one);

    setStorageFull(false);
    // With room again the same pending text is stored, in the chapter it was typed in, although
    // another book is current by now. Nothing is pending afterwards.
    EXPECT_TRUE(session.leave());
    EXPECT_EQ(textField(chapter(one), "content"), m_typed);
    EXPECT_EQ(textField(chapter(other), "content"), QStringLiteral("<p>other</p>"));
    EXPECT_FALSE(session.pendingText());
}

// The desk shows its own save from what it stored; anything else reads again, once per turn,
// and not at all while the desk is hidden.
TEST_F(DeskSessionTest, OnlyOtherWritesReadAgain)
{
    const QString one = addChapter(m_bookId, 0, QStringLiteral("<p>first</p>"));
    addChapter(m_bookId, 1);
    // Words already today, so the save does not start the streak (which reads the days before).
    ASSERT_TRUE(
        m_db.put(QStringLiteral("writingLogs"),
                 Record{{"id", "2026-03-05-x"}, {"date", "2026-03-05"}, {"bookId", "x"}, {"words", 1}})
            .ok());
    DeskSession &session = openSession();
    const LiveQuery &query = *session.query();
    QSignalSpy saved(&session, &DeskSession::chapterSaved);
    // The baseline for the rest of the test: the session's own save must leave this count alone,
    // and other writes must raise it.
    const int runs = query.runCount();
    // Asked once before the save, so the word cannot have been in the book already when it is
    // found later.
    ASSERT_TRUE(
        QuickSwitcherSearch::run(m_db, session.textIndex(), m_bookId, QStringLiteral("dragon")).isEmpty());

    m_typed = QStringLiteral("<p>first dragon words</p>");
    session.noteEdit();
    ASSERT_TRUE(session.flush());
    QCoreApplication::processEvents();
    EXPECT_EQ(query.runCount(), runs);
    ASSERT_EQ(saved.count(), 1);
    // The signal carries the chapter's position in the list, so a view can update that one row.
    EXPECT_EQ(saved.first().first().toInt(), 0);
    EXPECT_EQ(session.chapters().front().wordCount, 3);
    EXPECT_EQ(session.figures().todayWords, 4); // every book's logs of the day: 1 + 3
    // The quick switcher finds the saved words without reading the book again.
    EXPECT_EQ(QuickSwitcherSearch::run(m_db, session.textIndex(), m_bookId, QStringLiteral("dragon"))
                  .chapters.size(),
              1u);

    // Two writes to two tables within one turn of the event loop are answered by a single new run.
    Record renamed = chapter(one);
    renamed["title"] = "Storm";
    ASSERT_TRUE(m_db.put(QStringLiteral("chapters"), renamed).ok());
    ASSERT_TRUE(m_db.put(QStringLiteral("notes"), RecordDefaults::note(m_bookId)).ok());
    QCoreApplication::processEvents();
    EXPECT_EQ(query.runCount(), runs + 1);
    EXPECT_EQ(session.chapters().front().title, QStringLiteral("Storm"));

    // Asleep, the query lets the write pass without reading.
    session.query()->setAwake(false);
    ASSERT_TRUE(m_db.put(QStringLiteral("notes"), RecordDefaults::note(m_bookId)).ok());
    QCoreApplication::processEvents();
    EXPECT_EQ(query.runCount(), runs + 1);
}

TEST_F(DeskSessionTest, UndoBringsBackADeletedChapterWithEverythingPointingAtIt)
{
    const QString one = addChapter(m_bookId, 0, QStringLiteral("<p>first</p>"));
    const QString two = addChapter(m_bookId, 1, QStringLiteral("<p>second</p>"));
    // Three things tie the book to this chapter: its own tag naming the character, the character's
    // list of chapters, and the foreshadowing's reveal. The undo has to restore all of them.
    Record stored = chapter(two);
    stored["tags"] = Record{{"characters", Record::array({"林風"})}};
    stored["summary"] = "重逢";
    ASSERT_TRUE(m_db.put(QStringLiteral("chapters"), stored).ok());
    Record hero = RecordDefaults::character(m_bookId);
    hero["name"] = "林風";
    hero["chapterIds"] = Record::array({toUtf8(two)});
    Record hint = RecordDefaults::foreshadowing(m_bookId);
    hint["revealChapterId"] = toUtf8(two);
    ASSERT_TRUE(m_db.put(QStringLiteral("characters"), hero).ok());
    ASSERT_TRUE(m_db.put(QStringLiteral("foreshadowing"), hint).ok());
    // Read back after the write, so the comparison following the undo is with the record exactly
    // as it was stored.
    stored = chapter(two);
    DeskSession &session = openSession();
    ASSERT_TRUE(session.select(two));

    ASSERT_TRUE(session.deleteChapter(two));
    EXPECT_FALSE(m_db.get(QStringLiteral("chapters"), two));
    EXPECT_EQ(session.selectedId(), one);
    ASSERT_TRUE(m_undo);
    EXPECT_TRUE(m_toastTexts.isEmpty()); // the view offers the undo, not the session
    ASSERT_TRUE(m_undo());

    // The whole record is compared, not just the text, so tags, summary, position and times must
    // return too. The chapter is also selected again.
    EXPECT_EQ(chapter(two), stored);
    EXPECT_EQ(session.selectedId(), two);
    EXPECT_EQ(textListField(*m_db.get(QStringLiteral("characters"), textField(hero, "id")), "chapterIds"),
              QStringList{two});
    EXPECT_EQ(textField(*m_db.get(QStringLiteral("foreshadowing"), textField(hint, "id")), "revealChapterId"),
              two);
    // The panels have to find the character and the chapter's title again, which they can only do
    // once the links are back.
    EXPECT_EQ(session.panels().characters.size(), 1u);
    ASSERT_EQ(session.panels().foreshadowing.size(), 1u);
    EXPECT_TRUE(session.panels().foreshadowing.front().revealTitle);
}

TEST_F(DeskSessionTest, TheSummaryOfAChapterDeletedMeanwhileIsNotReportedSaved)
{
    const QString written = addChapter(m_bookId, 0, QStringLiteral("<p>她推開門。</p>"));
    const QString next = addChapter(m_bookId, 1);
    DeskSession &session = openSession();
    // Moving from a written chapter without a summary makes the session ask for one.
    ASSERT_TRUE(session.select(next));
    ASSERT_EQ(session.summaryChapterId(), written);
    // Removed behind the session's back with no events processed since, so saveSummary() has to
    // notice for itself that the chapter is gone.
    ASSERT_TRUE(m_db.remove(QStringLiteral("chapters"), written).ok());
    session.saveSummary(written, QStringLiteral("主角離開寒山。"));
    // One message only: no word of a saved summary comes before or after it, and the question is
    // withdrawn.
    EXPECT_EQ(m_told, QStringList{translate(QStringLiteral("writingDesk.chapterGone"))});
    EXPECT_FALSE(session.summaryChapterId());
}

TEST_F(DeskSessionTest, ADamagedChapterIsNeitherShownNorSavedOver)
{
    const QString one = addChapter(m_bookId, 0, QStringLiteral("<p>first</p>"));
    const QString damaged = addChapter(m_bookId, 1);
    damageChapter(damaged);
    DeskSession &session = openSession();
    // The chapter stays in the list although it cannot be read, so the author can see that it
    // exists.
    ASSERT_EQ(session.chapters().size(), 2u);
    QStringList loaded;
    QObject::connect(&session, &DeskSession::editorContentChanged,
                     [&loaded](const QString &content) { loaded.append(content); });
    ASSERT_TRUE(session.select(damaged));
    EXPECT_TRUE(session.isSelectedUnreadable());
    // The editor is given an empty text once. That emptiness stands for "cannot be shown" and must
    // never be saved as the chapter's content.
    EXPECT_EQ(loaded, QStringList{QString()});
    m_typed = QStringLiteral("<p>over it</p>");
    session.noteEdit();
    // The edit was not taken up, so nothing is pending and moving to the other chapter writes
    // nothing over the damaged record.
    EXPECT_FALSE(session.pendingText());
    ASSERT_TRUE(session.select(one));
    EXPECT_FALSE(session.isSelectedUnreadable());
}

TEST_F(DeskSessionTest, MilestonesAndTheGoalToastWaitUntilTheDeskIsShown)
{
    addChapter(m_bookId, 0);
    const QString imported = addChapter(m_bookId, 1);
    Record big = chapter(imported);
    big["wordCount"] = 60000;
    ASSERT_TRUE(m_db.put(QStringLiteral("chapters"), big).ok());
    // Created but not shown, unlike in openSession(), so whatever falls due has to be held back.
    DeskSession &session = createSession();
    QSignalSpy due(&session, &DeskSession::milestoneDue);
    session.start();
    // 2000 ideographs count as 2000 words and reach the default goal. The book then stands at
    // 62000, past 10000 and 50000 but short of 100000.
    m_typed = QStringLiteral("<p>%1</p>").arg(QStringLiteral("字").repeated(2000));
    session.noteEdit();
    ASSERT_TRUE(session.flush());
    EXPECT_EQ(due.count(), 0);
    EXPECT_TRUE(m_told.isEmpty());

    // Showing the desk releases both at once: the milestones in one signal with their list, the
    // goal as a notice.
    session.setShown(true);
    ASSERT_EQ(due.count(), 1);
    EXPECT_EQ(due.first().first().value<QList<qint64>>(), (QList<qint64>{10000, 50000}));
    EXPECT_TRUE(m_told.value(0).startsWith(translate(QStringLiteral("goal.reached"))));
    // Closing the dialog marks the thresholds as shown, so the events that follow do not announce
    // them again.
    session.milestoneClosed({10000, 50000});
    QCoreApplication::processEvents();
    EXPECT_EQ(due.count(), 1);
}

TEST_F(DeskSessionTest, WithoutABookNoGoalIsCelebrated)
{
    m_currentBook.setId(std::nullopt);
    openSession();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_told.isEmpty());
}

// The references follow what the author writes: a save ranks them by the end of the text it stored.
TEST_F(DeskSessionTest, ASaveRanksTheReferencesByTheTextItStored)
{
    addChapter(m_bookId, 0, QStringLiteral("<p>quiet</p>"));
    Record note = RecordDefaults::note(m_bookId);
    note["title"] = "Sword lore";
    note["content"] = "the sword of dawn";
    note["tags"] = Record::array({"ai-reference"});
    ASSERT_TRUE(m_db.put(QStringLiteral("notes"), note).ok());
    DeskSession &session = openSession();
    // The note is listed from the start but not as a match, since the chapter does not yet share a
    // word with it.
    ASSERT_EQ(session.references().size(), 1u);
    EXPECT_FALSE(session.references().front().matching);
    QSignalSpy ranked(&session, &DeskSession::referencesChanged);
    m_typed = QStringLiteral("<p>quiet</p><p>She drew the sword</p>");
    session.noteEdit();
    ASSERT_TRUE(session.flush());
    // The save changes the last words, so the references are ranked anew and the signal is sent
    // once.
    EXPECT_EQ(ranked.count(), 1);
    EXPECT_TRUE(session.references().front().matching);
    // A save that leaves the last words as they were leaves the panel as it is.
    m_typed = QStringLiteral("<p>quiet.</p><p>She drew the sword</p>");
    // The text differs by a full stop, so it is saved, but its words are the same and the count of
    // signals stays at one.
    session.noteEdit();
    ASSERT_TRUE(session.flush());
    EXPECT_EQ(ranked.count(), 1);
    EXPECT_TRUE(session.references().front().matching);
}

TEST_F(DeskSessionTest, AReferenceChosenFromTheMentionListIsShownEvenWhenNotRanked)
{
    const QString one = addChapter(m_bookId, 0);
    QStringList ids;
    // The dates rise with i, so the first note is the oldest. There are more notes than the
    // panel's limit, which leaves some of them out.
    for (int i = 0; i < 8; ++i) {
        Record note = RecordDefaults::note(m_bookId);
        note["title"] = toUtf8(QStringLiteral("Ref %1").arg(i));
        note["tags"] = Record::array({"ai-reference", "magic"});
        note["updatedAt"] = toUtf8(QStringLiteral("2026-03-0%1T00:00:00.000Z").arg(i + 1));
        ASSERT_TRUE(m_db.put(QStringLiteral("notes"), note).ok());
        ids.append(textField(note, "id"));
    }
    DeskSession &session = openSession();
    ASSERT_EQ(session.references().size(), size_t(QuickReferences::limit));
    session.showReference(ids.front()); // the oldest: ranked last, left out
    const auto shown = session.references();
    // The chosen note is added in front of the ranked ones and pushes none of them out, so the
    // list is one longer than the limit.
    ASSERT_EQ(shown.size(), size_t(QuickReferences::limit) + 1);
    EXPECT_EQ(textField(shown.front().note, "id"), ids.front());
    EXPECT_EQ(session.expandedReference(), ids.front());
    // Folding it up again removes the extra entry, and the panel is back to the ranked notes. The
    // selected chapter is untouched throughout.
    session.toggleReference(ids.front());
    EXPECT_EQ(session.references().size(), size_t(QuickReferences::limit));
    EXPECT_EQ(session.selectedId(), one);
}

// Another program (a restore from the command line) rewrites the chapter being typed in: the
// typed text is not written back over it, and the author can take it back.
TEST_F(DeskSessionTest, AnOutsideChangeOfTheEditedChapterKeepsTheEditAside)
{
    const QString one = addChapter(m_bookId, 0, QStringLiteral("<p>before</p>"));
    DeskSession &session = openSession();
    QStringList loaded;
    QObject::connect(&session, &DeskSession::editorContentChanged,
                     [&loaded](const QString &content) { loaded.append(content); });
    m_typed = QStringLiteral("<p>before, typed</p>");
    session.noteEdit();
    {
        // A connection of its own to the same file, as another process would have. The block
        // closes it before the session goes on.
        Database other;
        ASSERT_TRUE(other.open(m_db.path()).ok());
        Record chapter = *other.get(QStringLiteral("chapters"), one);
        chapter["content"] = "<p>restored</p>";
        // The restored record gets a new time as well as a new text, as a write by another program
        // would leave it.
        chapter["updatedAt"] = "2026-03-05T11:00:00.000Z";
        ASSERT_TRUE(other.put(QStringLiteral("chapters"), chapter).ok());
    }
    // Leaving succeeds without storing the typed text: the stored chapter has changed since it was
    // loaded, so the edit is set aside and the restored text stands.
    ASSERT_TRUE(session.leave()); // before the window's own look at the file
    EXPECT_EQ(textField(chapter(one), "content"), QStringLiteral("<p>restored</p>"));
    EXPECT_TRUE(session.hasKeptAside());
    // The editor receives the restored text only when events run, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty() && loaded.last() == "<p>restored</p>"; }));

    session.enter();
    // Taking the edit back loads it into the editor and makes it pending again. The flush then
    // stores it over the restored text, this time at the author's wish.
    session.restoreKeptAside();
    EXPECT_FALSE(session.hasKeptAside());
    EXPECT_EQ(loaded.last(), QStringLiteral("<p>before, typed</p>"));
    ASSERT_TRUE(session.flush());
    EXPECT_EQ(textField(chapter(one), "content"), QStringLiteral("<p>before, typed</p>"));
}

} // namespace
} // namespace tessaly::test
