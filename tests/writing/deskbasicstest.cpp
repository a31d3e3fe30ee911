/*
 * Drives the writing desk through its key events, commands and widgets, then checks the outcome on
 * screen, in the status line and in the stored chapter record. Each test puts its chapter in the
 * database before opening the desk. An edit first exists only in the text widget, and the status
 * line marks it as pending; a save then carries it to the record. Checks of the stored text
 * therefore come after an explicit save, except where a test shows that nothing has been written
 * yet.
 */
#include "deskviewfixture.h"

#include "app/i18n.h"
#include "settings/manuscriptdisplay.h"
#include "store/preferences.h"
#include "writing/ui/chaptereditor.h"
#include "writing/ui/deskstatusline.h"
#include "writing/ui/editortoolbar.h"
#include "writing/ui/findbar.h"
#include "writing/ui/richtextedit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>

namespace tessaly::test {
namespace {

class DeskBasics : public DeskViewTest
{
protected:
    // Returns a reference, so it cannot use ASSERT_TRUE, which needs a void function; a window
    // that never becomes active is recorded as a failure and the test goes on.
    WritingDeskView &openActiveDesk()
    {
        WritingDeskView &desk = openDesk();
        desk.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&desk));
        return desk;
    }
    // Sends real key events rather than setting the text, so the editor handles them as it would
    // an author's typing. The cursor goes to the end first, so the text joins the last paragraph.
    void typeAtEnd(WritingDeskView &desk, const QString &text)
    {
        RichTextEdit *edit = desk.editor()->textEdit();
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, text);
    }
};

TEST_F(DeskBasics, SaveStoresThePendingEditAndTheMarkSaysSo)
{
    const QString id = addChapter(m_bookId, 0, QStringLiteral("<p>one two</p>"));
    WritingDeskView &desk = openActiveDesk();
    DeskStatusLine *status = desk.statusLine();
    ASSERT_TRUE(waitForValue([&] { return status->wordsText(); }, QStringLiteral("2 words")));
    typeAtEnd(desk, QStringLiteral(" three"));
    // The mark changes as soon as an edit is pending, before anything is written.
    EXPECT_EQ(status->saveText(), QStringLiteral("Saving…"));
    // The count follows the typing, not the save.
    ASSERT_TRUE(waitForValue([&] { return status->wordsText(); }, QStringLiteral("3 words")));
    // Holds only while no save has run since the typing, so the word count has to arrive first.
    EXPECT_FALSE(textField(chapter(id), "content").contains(QStringLiteral("three")));

    // The record is read straight after this call, so the command must have finished writing when
    // it returns.
    ASSERT_TRUE(desk.commands()->run(QStringLiteral("save")));
    EXPECT_TRUE(textField(chapter(id), "content").contains(QStringLiteral("one two three")));
    EXPECT_EQ(status->saveText(), QStringLiteral("Saved"));

    desk.editor()->textEdit()->selectAll();
    ASSERT_TRUE(waitForValue([&] { return status->wordsText(); }, QStringLiteral("3 words · 3 selected")));
}

// The mark never claims a save is under way once it has failed.
TEST_F(DeskBasics, AFailedSaveIsMarkedNotSaved)
{
    addChapter(m_bookId, 0, QStringLiteral("<p>one two</p>"));
    WritingDeskView &desk = openActiveDesk();
    DeskStatusLine *status = desk.statusLine();
    // Writes are refused only after the chapter exists, as adding it is a write too.
    refuseChapterWrites();
    // The second round shows that a new edit takes the mark from "Not saved" back to "Saving…",
    // and that it fails again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        typeAtEnd(desk, QStringLiteral(" three"));
        EXPECT_EQ(status->saveText(), QStringLiteral("Saving…"));
        // The command counts as run even though the write is refused; only the mark tells that the
        // text was not stored.
        ASSERT_TRUE(desk.commands()->run(QStringLiteral("save")));
        EXPECT_EQ(status->saveText(), QStringLiteral("Not saved")) << "attempt " << attempt;
    }
}

TEST_F(DeskBasics, FindBarMovesThroughMatchesAndClosesOnEscape)
{
    addChapter(m_bookId, 0, QStringLiteral("<p>Rain fell. The rain stopped.</p><p>RAIN again.</p>"));
    WritingDeskView &desk = openActiveDesk();
    RichTextEdit *edit = desk.editor()->textEdit();
    edit->setFocus();
    ASSERT_TRUE(desk.commands()->run(QStringLiteral("find")));
    FindBar *bar = desk.findBar();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_TRUE(bar->field()->hasFocus());

    // The search runs while typing and ignores case: "Rain" at 0, "rain" at 15 and "RAIN" at 29
    // give three matches, the first one selected.
    QTest::keyClicks(bar->field(), QStringLiteral("rain"));
    EXPECT_EQ(edit->textCursor().selectionStart(), 0);
    EXPECT_EQ(bar->countText(), QStringLiteral("1 / 3"));
    QTest::keyClick(bar->field(), Qt::Key_Return);
    EXPECT_EQ(edit->textCursor().selectedText(), QStringLiteral("rain"));
    EXPECT_EQ(bar->countText(), QStringLiteral("2 / 3"));
    QTest::keyClick(bar->field(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(bar->countText(), QStringLiteral("1 / 3"));

    // With case matched only the "rain" at 15 is left, so the selection has to leave "Rain" at 0
    // and the count becomes 1 of 1.
    bar->matchCase()->setChecked(true);
    EXPECT_EQ(bar->countText(), QStringLiteral("1 / 1"));
    EXPECT_EQ(edit->textCursor().selectedText(), QStringLiteral("rain"));
    // Case matching goes off before highlighting goes on, otherwise one match would be highlighted
    // instead of three.
    bar->matchCase()->setChecked(false);
    bar->highlightAll()->setChecked(true);
    EXPECT_EQ(edit->extraSelections().size(), 3);

    QTest::keyClick(bar->field(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(edit->extraSelections().isEmpty());
    EXPECT_TRUE(edit->hasFocus());
}

// Replacing is an edit of the chapter like typing; replacing every match is one undo step.
TEST_F(DeskBasics, ReplaceChangesTheMatchOrEveryMatchInOneUndoStep)
{
    const QString id =
        addChapter(m_bookId, 0, QStringLiteral("<p>Rain fell. The rain stopped.</p><p>RAIN again.</p>"));
    WritingDeskView &desk = openActiveDesk();
    RichTextEdit *edit = desk.editor()->textEdit();
    ASSERT_TRUE(desk.commands()->run(QStringLiteral("replace")));
    FindBar *bar = desk.findBar();
    ASSERT_TRUE(bar->isReplacing());
    QTest::keyClicks(bar->field(), QStringLiteral("rain"));
    bar->replacementField()->setText(QStringLiteral("snow"));
    // Return in this field replaces the selected match and moves on. "Rain" and "snow" both have
    // four letters, so the next match still starts at 15.
    QTest::keyClick(bar->replacementField(), Qt::Key_Return);
    EXPECT_EQ(edit->plainText(), QStringLiteral("snow fell. The rain stopped.\nRAIN again."));
    EXPECT_EQ(edit->textCursor().selectionStart(), 15) << "the next match is selected";
    EXPECT_EQ(desk.statusLine()->saveText(), QStringLiteral("Saving…"));

    bar->replaceAll();
    EXPECT_EQ(edit->plainText(), QStringLiteral("snow fell. The snow stopped.\nsnow again."));
    // Finds the label by type alone, so it relies on the count being the label that findChild
    // reaches first in the bar.
    EXPECT_EQ(bar->findChild<QLabel *>()->text(), QStringLiteral("2 replaced"));
    // A single undo brings back both "rain" and "RAIN" but keeps the earlier "snow fell", which
    // was a step of its own.
    edit->document()->undo();
    EXPECT_EQ(edit->plainText(), QStringLiteral("snow fell. The rain stopped.\nRAIN again."));
    ASSERT_TRUE(desk.saveNow());
    EXPECT_TRUE(textField(chapter(id), "content").contains(QStringLiteral("snow fell")));
}

TEST_F(DeskBasics, DistractionFreeLeavesTheEditorAlone)
{
    addChapter(m_bookId, 0, QStringLiteral("<p>text</p>"));
    WritingDeskView &desk = openDesk();
    desk.setDistractionFree(true);
    EXPECT_TRUE(desk.editor()->textEdit()->isVisible());
    EXPECT_FALSE(desk.statusLine()->isVisible());
    EXPECT_FALSE(desk.editor()->toolbar()->isVisible());
    desk.setDistractionFree(false);
    EXPECT_TRUE(desk.statusLine()->isVisible());
    EXPECT_TRUE(desk.editor()->toolbar()->isVisible());
}

// The indent and the spacing are drawn, never stored.
TEST_F(DeskBasics, ManuscriptDisplayChangesTheScreenNotTheStoredText)
{
    const QString stored = QStringLiteral("<h2>One</h2><p>first</p><p>second</p>");
    const QString id = addChapter(m_bookId, 0, stored);
    // Written before the desk opens, so the chapter is already laid out with these settings when
    // it is first shown.
    ManuscriptDisplay{QStringLiteral("wide"), true}.write(*m_preferences);
    WritingDeskView &desk = openDesk();
    QTextDocument *document = desk.editor()->textEdit()->document();
    const QTextBlock heading = document->begin();
    const QTextBlock paragraph = heading.next();
    EXPECT_EQ(heading.blockFormat().textIndent(), 0);
    EXPECT_GT(paragraph.blockFormat().textIndent(), 20);
    EXPECT_EQ(paragraph.blockFormat().bottomMargin(), 16);
    EXPECT_EQ(desk.editor()->html(), stored);
    // Block format changes normally enter a document's undo history; here they must not, or the
    // author's first undo would take away the layout instead of an edit.
    EXPECT_FALSE(document->isUndoAvailable());

    // Typing goes into a paragraph that carries the drawn indent and margin, and the saved HTML
    // must still gain nothing but the "!".
    typeAtEnd(desk, QStringLiteral("!"));
    ASSERT_TRUE(desk.saveNow());
    EXPECT_EQ(textField(chapter(id), "content"), QStringLiteral("<h2>One</h2><p>first</p><p>second!</p>"));
}

} // namespace
} // namespace tessaly::test
