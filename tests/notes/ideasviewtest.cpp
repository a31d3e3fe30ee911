/*
 * Drives an IdeasView through its real widgets and checks what ends up in the database, in the
 * sessions behind its tabs and in the collected toasts. Records stored before the first view()
 * call are there when the view is built; later changes have to reach it while it runs. enter()
 * picks a tab or a note and leave() ends the visit, so several tests about saving look at the
 * database around it.
 */
#include "notesfixture.h"

#include "app/i18n.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/confirmdestructive.h"
#include "app/ui/emptystate.h"
#include "app/ui/keptasidebar.h"
#include "app/ui/theme.h"
#include "app/viewtable.h"
#include "notes/boardsession.h"
#include "notes/notessession.h"
#include "notes/ui/boardcanvas.h"
#include "notes/ui/boardtab.h"
#include "notes/ui/ideasview.h"
#include "notes/ui/noteeditor.h"
#include "notes/ui/notestab.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <sqlite3.h>

namespace tessaly::test {
namespace {

class IdeasViewTest : public NotesTest
{
protected:
    // Builds the view on the first call and returns the same one afterwards, so a test's first
    // call fixes what the view starts from. It is shown at once because a child widget reports
    // isVisible() as false while its window is hidden.
    IdeasView &view()
    {
        if (!m_view) {
            m_view = std::make_unique<IdeasView>(*m_workspace);
            m_view->resize(1200, 800);
            m_view->show();
        }
        return *m_view;
    }

    std::unique_ptr<IdeasView> m_view;
};

TEST_F(IdeasViewTest, ListsNotesAndCreatesOneFromTheEmptyText)
{
    NotesTab &notes = *view().notes();
    EXPECT_EQ(notes.list()->count(), 0);
    EXPECT_TRUE(notes.emptyState()->isVisible());
    EXPECT_EQ(notes.emptyState()->title(),
              QStringLiteral("No notes yet. Capture the next spark of inspiration here."));
    notes.emptyState()->actionButton()->click();
    ASSERT_EQ(m_db.count(Tables::notes), 1);
    EXPECT_EQ(notes.list()->count(), 1);
    EXPECT_TRUE(notes.editor()->isVisible());
    EXPECT_EQ(notes.list()->item(0)->text(), QStringLiteral("Untitled note"));
}

TEST_F(IdeasViewTest, DeleteAsksWithTheTitle)
{
    const QString id = addNote(QStringLiteral("Sect rules"));
    NotesTab &notes = *view().notes();
    // The callback replies in place of the user. It uses asked and answer by reference, so setting
    // answer to true later changes the reply to the second click; both are declared first and so
    // outlive it.
    QString asked;
    bool answer = false;
    const DestructiveAnswer answers([&](const DestructiveQuestion &question) {
        asked = question.text;
        return answer;
    });
    notes.editor()->deleteButton()->click();
    EXPECT_EQ(asked, QStringLiteral("Delete \"Sect rules\"?"));
    EXPECT_TRUE(m_db.get(Tables::notes, id).has_value());
    answer = true;
    notes.editor()->deleteButton()->click();
    EXPECT_FALSE(m_db.get(Tables::notes, id).has_value());
    EXPECT_EQ(notes.list()->count(), 0);
}

// The board is built only when its tab is first shown, then shows the book's cards and follows
// their changes like any other read of the view.
TEST_F(IdeasViewTest, TheBoardIsBuiltWhenItsTabIsFirstShown)
{
    Record card = RecordDefaults::inspirationCard(m_bookId);
    card["content"] = "雨夜";
    ASSERT_TRUE(m_db.put(Tables::inspirationCards, card).ok());
    IdeasView &ideas = view();
    ideas.enter(ViewRequest{});
    EXPECT_EQ(ideas.board(), nullptr);
    EXPECT_EQ(ideas.findChild<BoardTab *>(), nullptr);

    ideas.enter(ViewRequest{ViewTable::ideas, IdeasView::inspirationTab});
    ASSERT_NE(ideas.board(), nullptr);
    EXPECT_TRUE(ideas.board()->isVisible());
    ASSERT_EQ(ideas.board()->session().shown().size(), 1U);

    // This card is written straight to the database, so the test has to wait: qWaitFor runs the
    // event loop until the count goes from 1 to 2 or its timeout passes.
    Record second = RecordDefaults::inspirationCard(m_bookId);
    ASSERT_TRUE(m_db.put(Tables::inspirationCards, second).ok());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ideas.board()->session().shown().size() == 2; }));
}

TEST_F(IdeasViewTest, WithoutABookTheTabSaysWhereToStart)
{
    m_currentBook.setId(std::nullopt);
    NotesTab &notes = *view().notes();
    EXPECT_FALSE(notes.list()->isVisible());
    // Called on the session directly: without a book it must add no record, whichever widgets are
    // hidden.
    notes.session().createNote();
    EXPECT_EQ(m_db.count(Tables::notes), 0);
}

TEST_F(IdeasViewTest, ARequestedNoteOpensInTheEditor)
{
    addNote(QStringLiteral("One"));
    const QString two = addNote(QStringLiteral("Two"));
    // The second field of the request carries a note id here, where the board tests pass a tab in
    // it.
    view().enter({QStringLiteral("ideas"), two});
    EXPECT_EQ(view().notes()->session().openId(), two);
    EXPECT_EQ(view().notes()->list()->currentItem()->text(), QStringLiteral("Two"));
}

TEST_F(IdeasViewTest, OpeningANoteAndLeavingWritesNothing)
{
    // Markup and tags pass through editor fields that could hand them back in another form;
    // leaving must not take such a difference for an edit.
    addNote(QStringLiteral("Read only by eye"),
            {{"content", "<p>text</p>"}, {"tags", {"a", "b"}}, {"updatedAt", "2026-01-01T00:00:00.000Z"}});
    NotesTab &notes = *view().notes();
    EXPECT_EQ(notes.editor()->titleField()->text(), QStringLiteral("Read only by eye"));
    const quint32 version = m_db.dataVersion();
    EXPECT_TRUE(view().leave());
    EXPECT_EQ(m_db.dataVersion(), version);
}

TEST_F(IdeasViewTest, TypingThenClickingAnotherNoteStoresTheText)
{
    // The dates fix the order: First, changed a day later, is row 0 and opens without a click, and
    // Second is row 1.
    const QString first = addNote(QStringLiteral("First"), {{"updatedAt", "2026-01-02T00:00:00.000Z"}});
    addNote(QStringLiteral("Second"), {{"updatedAt", "2026-01-01T00:00:00.000Z"}});
    NotesTab &notes = *view().notes();
    ASSERT_EQ(notes.editor()->titleField()->text(), QStringLiteral("First"));
    notes.editor()->titleField()->setFocus();
    // Puts the cursor at the end without selecting, so the keys append and First becomes First
    // typed.
    notes.editor()->titleField()->end(false);
    QTest::keyClicks(notes.editor()->titleField(), QStringLiteral(" typed"));
    QListWidgetItem *second = notes.list()->item(1);
    ASSERT_NE(second, nullptr);
    // Item views take mouse events on their viewport, and visualItemRect() is in viewport
    // coordinates. The record is read right after the click with no wait, so the store has to
    // happen within the click.
    QTest::mouseClick(notes.list()->viewport(), Qt::LeftButton, {},
                      notes.list()->visualItemRect(second).center());
    EXPECT_EQ(textField(stored(Tables::notes, first), "title"), QStringLiteral("First typed"));
    EXPECT_EQ(notes.editor()->titleField()->text(), QStringLiteral("Second"));
}

TEST_F(IdeasViewTest, AfterLeavingNoTimedSaveRunsOnOtherViews)
{
    addNote(QStringLiteral("Open"));
    NotesTab &notes = *view().notes();
    // With a period of 20 ms, the 150 ms wait below spans seven periods, enough for a timer left
    // running to show itself.
    notes.session().setSaveRule(SaveRule::every(std::chrono::milliseconds(20)));
    QTest::keyClicks(notes.editor()->titleField(), QStringLiteral("!"));
    ASSERT_TRUE(view().leave());
    view().hide();
    // Taken after leave(), which may itself store the typed character; only later writes count.
    const quint32 version = m_db.dataVersion();
    QTest::qWait(150); // many periods on another view
    EXPECT_EQ(m_db.dataVersion(), version);
    EXPECT_FALSE(m_toastTexts.contains(QStringLiteral("Auto-saved")));
}

TEST_F(IdeasViewTest, AnEditMetByAnOutsideChangeIsOfferedBack)
{
    const QString id = addNote(QStringLiteral("Mine"));
    NotesTab &notes = *view().notes();
    notes.editor()->titleField()->end(false);
    QTest::keyClicks(notes.editor()->titleField(), QStringLiteral(" typed"));
    {
        // A second connection to the same file plays another program. It is gone at the end of the
        // block, before m_db looks for changes.
        Database other;
        ASSERT_TRUE(other.open(m_db.path()).ok());
        Record note = stored(Tables::notes, id);
        note["title"] = "Restored";
        ASSERT_TRUE(other.put(Tables::notes, note).ok());
    }
    m_db.checkForOutsideChanges();
    KeptAsideBar *bar = notes.editor()->keptAsideBar();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }));
    EXPECT_EQ(notes.editor()->titleField()->text(), QStringLiteral("Restored"));
    // Leaving must not write the typed title over the restored one while it is only on offer.
    EXPECT_TRUE(view().leave());
    EXPECT_EQ(textField(stored(Tables::notes, id), "title"), QStringLiteral("Restored"));

    bar->restoreButton()->click();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(notes.editor()->titleField()->text(), QStringLiteral("Mine typed"));
    notes.editor()->saveButton()->click();
    EXPECT_EQ(textField(stored(Tables::notes, id), "title"), QStringLiteral("Mine typed"));
}

// In the smallest window the board keeps its zoom line under the canvas, not over the cards, with
// a card's editor open beside it: the viewport gives up height.
TEST_F(IdeasViewTest, TheZoomLineStaysUnderTheCanvasInASmallWindow)
{
    view().setStyleSheet(Theme::styleSheet(false, {}));
    view().resize(950, 600);
    view().enter(ViewRequest{ViewTable::ideas, IdeasView::inspirationTab});
    BoardTab *board = view().board();
    ASSERT_TRUE(board);
    for (QPushButton *button : board->findChildren<QPushButton *>())
        if (button->property("cardType") == QStringLiteral("text"))
            button->click();
    ASSERT_EQ(board->session().shown().size(), 1U);
    const auto *canvas = board->findChild<BoardCanvas *>();
    const auto *zoomLine = board->findChild<QLabel *>(QStringLiteral("zoomLine"));
    ASSERT_TRUE(canvas && zoomLine);
    QCoreApplication::processEvents();
    const QRect canvasArea(canvas->mapTo(&view(), QPoint()), canvas->size());
    const QRect zoomArea(zoomLine->mapTo(&view(), QPoint()), zoomLine->size());
    // A layout that needs more room could push the window past 600 and let the checks below pass
    // for the wrong reason.
    EXPECT_EQ(view().height(), 600);
    // QRect::bottom() is top + height - 1, the last row inside, so a line placed directly beneath
    // has a top one greater.
    EXPECT_GE(zoomArea.top(), canvasArea.bottom());
    EXPECT_LE(zoomArea.bottom(), view().height());
    // Where there is room the viewport has its full height.
    view().resize(950, 1100);
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas->height(), 720);
}

TEST_F(IdeasViewTest, TheBoardTellsARefusedCardWithItsOwnText)
{
    // The trigger aborts every insert into this one table while reads and other tables go on
    // working, so the failure comes exactly when the new card is stored.
    ASSERT_EQ(sqlite3_exec(m_db.handle(),
                           "CREATE TRIGGER refuse BEFORE INSERT ON inspirationCards "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    view().enter(ViewRequest{ViewTable::ideas, IdeasView::inspirationTab});
    BoardTab *board = view().board();
    ASSERT_TRUE(board);
    QPushButton *addText = nullptr;
    for (QPushButton *button : board->findChildren<QPushButton *>())
        if (button->property("cardType") == QStringLiteral("text"))
            addText = button;
    ASSERT_TRUE(addText);
    addText->click();
    // The whole list is compared, so a second, general failure toast beside this text would fail
    // the test.
    EXPECT_EQ(m_toastTexts, QStringList{translate(QStringLiteral("inspiration.saveFailed"))});
}

} // namespace
} // namespace tessaly::test
