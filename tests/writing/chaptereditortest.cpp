/*
 * Exercises the chapter editor as a writer does, with key presses, clipboard, menus, input-method
 * events and toolbar signals, and compares the HTML it gives back. Most tests load markup, place
 * the caret, act, and then read html(), which is the normalised form and may differ from what was
 * loaded. The fixture shows one editor per test over the temporary workspace, with English texts
 * because menu entries and messages are compared literally. Signal spies separate edits, which
 * must be reported, from loading, which must not.
 */
#include "writing/ui/chaptereditor.h"
#include "writing/ui/compactrichtextfield.h"
#include "writing/ui/editorcontextmenu.h"
#include "writing/ui/editortoolbar.h"
#include "writing/ui/mentionpopup.h"
#include "writing/ui/richtextedit.h"

#include "app/i18n.h"
#include "deepmarkup.h"
#include "store/recorddefaults.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

namespace tessaly {
namespace {

class ChapterEditorTest : public test::WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        I18n::instance().setLanguage(QStringLiteral("en"));
        m_editor.resize(900, 600);
        m_editor.show();
        m_editor.textEdit()->setFocus();
    }

    // Sends one key click per character, so tests can count one change for each.
    void type(const QString &text) { QTest::keyClicks(m_editor.textEdit(), text); }
    void moveToEnd() { m_editor.textEdit()->moveCursor(QTextCursor::End); }

    // Gives the menu as a flat list with "|" for a separator, so order and grouping are compared
    // at once. Positions match those in actions().
    static QStringList entries(const QMenu *menu)
    {
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
        return texts;
    }

    ChapterEditor m_editor;
};

TEST_F(ChapterEditorTest, LoadIsNotAChangeAndReplacesOnlyWhenDifferent)
{
    QSignalSpy changes(&m_editor, &ChapterEditor::changed);
    EXPECT_TRUE(m_editor.load(QStringLiteral("Line one\nLine two\n\n<b")));
    // Plain text is turned into paragraphs: a single line feed becomes a break, a blank line
    // starts a new paragraph, and the unfinished "<b" is kept as escaped text.
    EXPECT_EQ(m_editor.html(), QStringLiteral("<p>Line one<br>Line two</p><p>&lt;b</p>"));
    // Paragraphs are joined by one line feed, so the blank line of the input does not come back.
    EXPECT_EQ(m_editor.plainText(), QStringLiteral("Line one\nLine two\n<b"));

    moveToEnd();
    type(QStringLiteral("!"));
    EXPECT_EQ(changes.count(), 1);
    // The same content again (as stored after a save) keeps the document, caret and history.
    const int caret = m_editor.textEdit()->textCursor().position();
    EXPECT_FALSE(m_editor.load(m_editor.html()));
    EXPECT_EQ(m_editor.textEdit()->textCursor().position(), caret);
    EXPECT_TRUE(m_editor.textEdit()->document()->isUndoAvailable());

    EXPECT_TRUE(m_editor.load(QStringLiteral("<h1>Other</h1>")));
    EXPECT_FALSE(m_editor.textEdit()->document()->isUndoAvailable());
    // Still the one change from the typed "!": neither the skipped load nor the real one was
    // reported.
    EXPECT_EQ(changes.count(), 1);
}

// Under a style sheet's rounded field the text area is still painted alone: a key repaints the
// changed lines, not the editor's frame beneath them as well.
TEST_F(ChapterEditorTest, TypingRepaintsTheTextAreaNotTheFrame)
{
    RichTextEdit *edit = m_editor.textEdit();
    edit->setStyleSheet(QStringLiteral(
        "QTextEdit { background: #fffdf8; border: 1px solid #ccc; border-radius: 8px; padding: 6px 8px; }"));
    m_editor.load(QStringLiteral("<p>one line of text</p><p>another line</p>"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_editor));
    // Lets the first paints happen before the filters are installed, so that just those caused by
    // typing are counted.
    QCoreApplication::processEvents();
    struct PaintCount : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += int(event->type() == QEvent::Paint);
            // Returning false passes the event on, so the widget still paints while it is counted.
            return false;
        }
    } frame, text;
    edit->installEventFilter(&frame);
    edit->viewport()->installEventFilter(&text);
    for (int key = 0; key < 5; ++key) {
        type(QStringLiteral("a"));
        // Handles the repaint of this key before the next one; otherwise several keys could merge
        // into one paint.
        QCoreApplication::processEvents();
    }
    EXPECT_GT(text.paints, 0);
    EXPECT_EQ(frame.paints, 0);
    EXPECT_TRUE(edit->viewport()->autoFillBackground());
    EXPECT_EQ(edit->viewport()->palette().color(QPalette::Base), edit->palette().color(QPalette::Base));
}

// A heading that wraps reads as one heading: its lines stand closer than the body's airy lines.
TEST_F(ChapterEditorTest, AWrappedHeadingKeepsItsLinesTogether)
{
    // Narrow enough that both the heading and the paragraph wrap, which lineGap needs.
    m_editor.resize(320, 600);
    const QString words = QStringLiteral("第一章 山門之外的雲海與長階，少年背劍而來，一步一步走向那座山");
    m_editor.load(QStringLiteral("<h1>%1</h1><p>%1%1</p>").arg(words));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_editor));
    QTextDocument *document = m_editor.textEdit()->document();
    document->adjustSize();
    // Distance between the tops of a block's first two lines. With fewer than two lines the
    // expectation fails and 0 is returned, so lineAt(1) is not asked for a line that does not
    // exist.
    const auto lineGap = [](const QTextBlock &block) {
        const QTextLayout *layout = block.layout();
        EXPECT_GE(layout->lineCount(), 2) << block.text().toStdString();
        return layout->lineCount() < 2 ? 0.0 : layout->lineAt(1).y() - layout->lineAt(0).y();
    };
    const QTextBlock heading = document->firstBlock();
    const QTextBlock paragraph = heading.next();
    // The font comes from the text fragment, because a heading's characters carry their own size.
    // With a font height of 20, heading lines may stand at most 28 apart, while body lines of that
    // height need at least 36.
    const qreal headingLine = QFontMetricsF(heading.begin().fragment().charFormat().font()).height();
    const qreal bodyLine = QFontMetricsF(paragraph.begin().fragment().charFormat().font()).height();
    EXPECT_LE(lineGap(heading), 1.4 * headingLine);
    EXPECT_GE(lineGap(paragraph), 1.8 * bodyLine);
}

// An input method places its candidate window by the caret's rectangle in the editor's own
// coordinates: the viewport's place inside the frame (the centred column, the padding) counts.
TEST_F(ChapterEditorTest, TheInputMethodIsToldWhereTheCaretIs)
{
    RichTextEdit *edit = m_editor.textEdit();
    edit->setStyleSheet(QStringLiteral("QTextEdit { border: 1px solid #ccc; padding: 6px 8px; }"));
    m_editor.load(QStringLiteral("<p>他抬起頭，望向遠方的山門。</p><p>雲霧繚繞。</p>"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_editor));
    moveToEnd();
    QCoreApplication::processEvents();
    // The offset must be clearly above zero, or an answer in viewport coordinates could pass as
    // well.
    ASSERT_GT(edit->viewport()->pos().x(), 20); // the column is centred in the wide editor
    // cursorRect() counts from the viewport's corner; adding the viewport's position gives the
    // editor's coordinates.
    const QRect caret = edit->cursorRect().translated(edit->viewport()->pos());
    // Asked as the platform's input context asks the focused widget.
    QInputMethodQueryEvent query(Qt::ImCursorRectangle);
    QCoreApplication::sendEvent(edit, &query);
    const QRect told = query.value(Qt::ImCursorRectangle).toRect();
    EXPECT_EQ(told, caret);
}

TEST_F(ChapterEditorTest, TypingReportsChangesAndUndoRestores)
{
    m_editor.load(QStringLiteral("<p>Hello</p>"));
    QSignalSpy changes(&m_editor, &ChapterEditor::changed);
    moveToEnd();
    type(QStringLiteral(" world"));
    // " world" is six characters, the space included, and the spy was made after the load.
    EXPECT_EQ(changes.count(), 6);
    EXPECT_EQ(m_editor.html(), QStringLiteral("<p>Hello world</p>"));
    // With nothing selected, Ctrl+B sets the format for what is typed next, so just the "!" turns
    // bold.
    QTest::keyClick(m_editor.textEdit(), Qt::Key_B, Qt::ControlModifier);
    type(QStringLiteral("!"));
    EXPECT_EQ(m_editor.html(), QStringLiteral("<p>Hello world<strong>!</strong></p>"));
    QTest::keyClick(m_editor.textEdit(), Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back the bold "!" and leaves " world", so the change of format starts a new
    // undo step.
    EXPECT_EQ(m_editor.html(), QStringLiteral("<p>Hello world</p>"));
    QTest::keyClick(m_editor.textEdit(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_editor.html(), QStringLiteral("<p>Hello world<strong>!</strong></p>"));
}

TEST_F(ChapterEditorTest, EveryChangeSeesTheEditedHtmlAndWordCount)
{
    m_editor.load(QStringLiteral("<h1>Title</h1><p>天地 one</p>"));
    // A Chinese character counts as one word: Title, 天, 地 and one make 4.
    EXPECT_EQ(m_editor.content().wordCount, 4);
    QStringList texts;
    QList<int> counts;
    // Reads the editor inside the slot, which shows that HTML and count are already up to date
    // when the signal arrives, not just some time later.
    QObject::connect(&m_editor, &ChapterEditor::changed, &m_editor, [&] {
        texts << m_editor.html();
        counts << m_editor.content().wordCount;
    });
    moveToEnd();
    type(QStringLiteral(" two"));
    // The space adds no word, "t" begins the fifth, and "w" and "o" extend it.
    EXPECT_EQ(counts, (QList<int>{4, 5, 5, 5}));
    EXPECT_EQ(texts.last(), QStringLiteral("<h1>Title</h1><p>天地 one two</p>"));
    QTest::keyClick(m_editor.textEdit(), Qt::Key_Return);
    type(QStringLiteral("x"));
    EXPECT_EQ(texts.last(), QStringLiteral("<h1>Title</h1><p>天地 one two</p><p>x</p>"));
    EXPECT_EQ(counts.last(), 6);
    EXPECT_EQ(m_editor.content().utf8, toUtf8(texts.last()));
}

TEST_F(ChapterEditorTest, KeyBindingsForBlocks)
{
    m_editor.load(QStringLiteral("<p>Title</p>"));
    // Ctrl+Alt+1 makes the paragraph a first-level heading. Return at its end then starts an
    // ordinary paragraph, while Shift+Return further down breaks the line inside the same one.
    QTest::keyClick(m_editor.textEdit(), Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
    moveToEnd();
    QTest::keyClick(m_editor.textEdit(), Qt::Key_Return);
    type(QStringLiteral("a"));
    QTest::keyClick(m_editor.textEdit(), Qt::Key_Return, Qt::ShiftModifier);
    type(QStringLiteral("b"));
    QTest::keyClick(m_editor.textEdit(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    // Ctrl+Shift+E centres the whole paragraph, so both lines around the break share one
    // alignment.
    EXPECT_EQ(m_editor.html(), QStringLiteral("<h1>Title</h1><p style=\"text-align: center\">a<br>b</p>"));
    QTest::keyClick(m_editor.textEdit(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(
        m_editor.html(),
        QStringLiteral("<h1>Title</h1><blockquote><p style=\"text-align: center\">a<br>b</p></blockquote>"));
}

TEST_F(ChapterEditorTest, TypedWebAddressBecomesALinkThatDoesNotGrow)
{
    m_editor.load(QString());
    type(QStringLiteral("go https://example.com now"));
    // The link ends with the address: the space and "now" typed after it stay plain text.
    EXPECT_EQ(m_editor.html(),
              QStringLiteral("<p>go <a target=\"_blank\" rel=\"noopener noreferrer nofollow\" "
                             "href=\"https://example.com\">https://example.com</a> now</p>"));
}

TEST_F(ChapterEditorTest, PastingAnAddressOverASelectionLinksIt)
{
    m_editor.load(QStringLiteral("<p>the site</p>"));
    QTextCursor cursor = m_editor.textEdit()->textCursor();
    // In "the site" positions 4 to 8 enclose "site".
    cursor.setPosition(4);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    m_editor.textEdit()->setTextCursor(cursor);
    // The clipboard takes ownership of the data, so the test does not delete it.
    auto *data = new QMimeData;
    data->setText(QStringLiteral(" https://example.com/a "));
    QGuiApplication::clipboard()->setMimeData(data);
    m_editor.textEdit()->paste();
    // The selected word stays as the link's text, and the spaces around the pasted address are
    // gone from the href.
    EXPECT_EQ(m_editor.html(),
              QStringLiteral("<p>the <a target=\"_blank\" rel=\"noopener noreferrer nofollow\" "
                             "href=\"https://example.com/a\">site</a></p>"));
}

TEST_F(ChapterEditorTest, CopyGivesTheStoredFormat)
{
    m_editor.load(QStringLiteral("<p>a <strong>bold</strong> word</p><p>next</p>"));
    QTextCursor cursor = m_editor.textEdit()->textCursor();
    // In the document the paragraph break takes one position: "a bold word" fills 0 to 10, the
    // break is 11 and "next" starts at 12. The selection from 2 to 14 thus runs from "bold" to
    // "ne".
    cursor.setPosition(2);
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    m_editor.textEdit()->setTextCursor(cursor);
    m_editor.textEdit()->copy();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(data->html(), QStringLiteral("<p><strong>bold</strong> word</p><p>ne</p>"));
    EXPECT_EQ(data->text(), QStringLiteral("bold word\nne"));
}

TEST_F(ChapterEditorTest, PastedHtmlKeepsOnlyKnownMarkup)
{
    m_editor.load(QStringLiteral("<p>start </p>"));
    moveToEnd();
    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<meta charset=utf-8><b style=\"color:red\">bold</b> <font>plain</font>"));
    QGuiApplication::clipboard()->setMimeData(data);
    m_editor.textEdit()->paste();
    // The b element becomes strong and loses its colour, font is unwrapped with its text kept, and
    // the lone pasted line joins the paragraph at the caret.
    EXPECT_EQ(m_editor.html(), QStringLiteral("<p>start <strong>bold</strong> plain</p>"));
}

// Whatever the nesting, a keystroke in a loaded chapter or a paste of such markup keeps every word.
TEST_F(ChapterEditorTest, DeepMarkupLoadsAndPastesWhole)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (const test::DeepMarkup &deep : test::deepMarkups) {
        if (deep.depth > 1000)
            continue; // the reader's own test covers the widest; laying it out here only takes time
        // Names the markup in a failure message, since the loop runs the same checks for several.
        SCOPED_TRACE(deep.name);
        m_editor.load(QStringLiteral("<p>x</p>"));
        m_editor.load(deep.html());
        EXPECT_FALSE(m_editor.isIncomplete());
        moveToEnd();
        type(QStringLiteral("!"));
        QStringList typed = deep.words();
        // Typed without a space before it, the "!" sticks to the last word instead of adding one.
        typed.last() += QLatin1Char('!');
        EXPECT_EQ(m_editor.plainText().split(space, Qt::SkipEmptyParts), typed);

        m_editor.load(QStringLiteral("<p>start</p>"));
        auto *data = new QMimeData;
        data->setHtml(deep.html());
        QGuiApplication::clipboard()->setMimeData(data);
        moveToEnd();
        m_editor.textEdit()->paste();
        // The paste follows "start" directly, so its first word fuses to "startfirst"; the
        // remaining words must arrive unchanged and in order.
        EXPECT_EQ(m_editor.plainText().split(space, Qt::SkipEmptyParts),
                  QStringList{QStringLiteral("startfirst")} + deep.words().mid(1));
    }
}

TEST_F(ChapterEditorTest, ContextMenuEntriesFollowTheSelection)
{
    m_editor.load(QStringLiteral("<p>Some text</p>"));
    EditorContextMenu *menu = m_editor.openContextMenu(QPoint(20, 20));
    EXPECT_EQ(entries(menu), (QStringList{"Insert above", "Insert below", "|", "Scene break", "Paste"}));
    menu->close();

    m_editor.textEdit()->selectAll();
    // Held by a QPointer because the menu may delete itself once closed; the last check accepts a
    // deleted menu as well as a hidden one.
    QPointer<EditorContextMenu> selectionMenu = m_editor.openContextMenu(QPoint(20, 20));
    menu = selectionMenu;
    EXPECT_EQ(entries(menu), (QStringList{"Bold", "Italic", "Underline", "Strike", "|", "Heading 1",
                                          "Heading 2", "Blockquote", "|", "Copy", "Cut"}));
    // Separators count as actions, so index 5 is "Heading 1": four marks, a separator, then the
    // headings.
    menu->actions().at(5)->trigger();
    EXPECT_EQ(m_editor.html(), QStringLiteral("<h1>Some text</h1>"));
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(selectionMenu.isNull() || !selectionMenu->isVisible());
}

TEST_F(ChapterEditorTest, PasteEntryInsertsClipboardText)
{
    m_editor.load(QStringLiteral("<p>a</p>"));
    moveToEnd();
    QGuiApplication::clipboard()->setText(QStringLiteral("b"));
    // Without a selection "Paste" is the last entry. The text goes in at the caret, which
    // moveToEnd() placed after the "a".
    m_editor.openContextMenu(QPoint(10, 10))->actions().last()->trigger();
    EXPECT_EQ(m_editor.html(), QStringLiteral("<p>ab</p>"));
}

TEST_F(ChapterEditorTest, MentionListFindsChoosesAndCloses)
{
    Record magic = RecordDefaults::note(QStringLiteral("book"));
    magic["title"] = "Magic rules";
    // Both notes carry the ai-reference tag and the book id given to setReferenceSource(), so it
    // is the typed text that tells them apart.
    magic["tags"] = textList({QStringLiteral("ai-reference"), QStringLiteral("magic")});
    Record town = RecordDefaults::note(QStringLiteral("book"));
    town["title"] = "Harbour";
    town["tags"] = textList({QStringLiteral("ai-reference"), QStringLiteral("geography")});
    ASSERT_TRUE(m_db.putMany(QStringLiteral("notes"), {magic, town}).ok());
    m_editor.setReferenceSource(&m_db, QStringLiteral("book"));
    m_editor.load(QStringLiteral("<p>The </p>"));
    moveToEnd();
    QSignalSpy requested(&m_editor, &ChapterEditor::referenceRequested);

    type(QStringLiteral("@mag"));
    MentionPopup *popup = m_editor.mentionPopup();
    ASSERT_TRUE(popup->isVisible());
    ASSERT_EQ(popup->count(), 1);
    // An entry shows the note's title and a label for its category, here "Magic System" for the
    // tag "magic".
    EXPECT_EQ(popup->entryText(0), QStringLiteral("Magic rules   \u00B7   Magic System"));

    // A space after the mention hides the list, and deleting that space brings it back with the
    // same text.
    type(QStringLiteral(" "));
    EXPECT_FALSE(popup->isVisible());
    QTest::keyClick(m_editor.textEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(popup->isVisible());
    type(QStringLiteral("zz"));
    // count() covers matches alone, so it is 0 although the popup still shows a message as its
    // first entry.
    EXPECT_EQ(popup->count(), 0);
    EXPECT_EQ(popup->entryText(0), QStringLiteral("No matches found"));
    QTest::keyClick(m_editor.textEdit(), Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    // A dismissed mention stays closed while it is edited; a new "@" opens the list again.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(m_editor.textEdit(), Qt::Key_Backspace);
    // The six Backspaces removed exactly "@magzz", so the text is back to "The " before the next
    // mention begins.
    EXPECT_FALSE(popup->isVisible());
    // Upper case finds the same note, so matching ignores case.
    type(QStringLiteral("@MAG"));
    ASSERT_TRUE(popup->isVisible());

    QTest::keyClick(m_editor.textEdit(), Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toString(), textField(magic, "id"));
    // Choosing removes the typed "@MAG", and the Return is used up by the list instead of starting
    // a paragraph.
    EXPECT_EQ(m_editor.html(), QStringLiteral("<p>The </p>"));
}

TEST_F(ChapterEditorTest, CompositionChangesNothingUntilCommitted)
{
    m_editor.load(QStringLiteral("<p>他</p>"));
    moveToEnd();
    QSignalSpy changes(&m_editor, &ChapterEditor::changed);
    // Preedit text is what an input method shows while composing. It must stay out of html() and
    // raise no change, or half-typed syllables would end up in the chapter.
    QInputMethodEvent preedit(QStringLiteral("shuo"), {});
    QApplication::sendEvent(m_editor.textEdit(), &preedit);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(m_editor.html(), QStringLiteral("<p>他</p>"));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("說"));
    QApplication::sendEvent(m_editor.textEdit(), &commit);
    // The commit counts as a single change, however many letters were composed before it.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(m_editor.html(), QStringLiteral("<p>他說</p>"));
}

TEST_F(ChapterEditorTest, ToolbarFollowsTheSelection)
{
    m_editor.load(QStringLiteral("<h2>Two</h2><p><strong>bold</strong></p>"));
    QSignalSpy switcher(&m_editor, &ChapterEditor::quickSwitcherRequested);
    // The toolbar's signals are emitted directly, which tests the editor's reaction without
    // depending on button positions.
    Q_EMIT m_editor.toolbar()->quickSwitcherClicked();
    EXPECT_EQ(switcher.count(), 1);
    Q_EMIT m_editor.toolbar()->styleChosen(editing::BlockStyle::Heading2);
    // The caret is in the first block, which is already a second-level heading, so choosing that
    // style again turns it back into a paragraph.
    EXPECT_EQ(m_editor.html(), QStringLiteral("<p>Two</p><p><strong>bold</strong></p>"));
    Q_EMIT m_editor.toolbar()->emDashClicked();
    // One click inserts a pair of dashes at the caret, which a load leaves at the start.
    EXPECT_EQ(m_editor.html(), QStringLiteral("<p>\u2014\u2014Two</p><p><strong>bold</strong></p>"));
}

TEST_F(ChapterEditorTest, PlaceholderAndMarkButtonsFollowLanguageAndShortcuts)
{
    EXPECT_EQ(m_editor.textEdit()->placeholder(),
              I18n::instance().translate(QStringLiteral("editor.placeholder")));
    // The existing editor must take up the new language by itself; it is not rebuilt or loaded
    // again.
    I18n::instance().setLanguage(QStringLiteral("zh-CN"));
    EXPECT_EQ(m_editor.textEdit()->placeholder(),
              I18n::instance().translateIn(QStringLiteral("zh-CN"), QStringLiteral("editor.placeholder")));
    I18n::instance().setLanguage(QStringLiteral("en"));

    m_editor.load(QStringLiteral("<p>plain</p>"));
    moveToEnd();
    auto markButton = [this](const QString &text) {
        for (auto *button : m_editor.toolbar()->findChildren<QToolButton *>()) {
            if (button->text() == text)
                return button;
        }
        // The cast gives both returns of the lambda the same type, which its deduced return type
        // requires.
        return static_cast<QToolButton *>(nullptr);
    };
    ASSERT_TRUE(markButton(QStringLiteral("B")));
    QTest::keyClick(m_editor.textEdit(), Qt::Key_B, Qt::ControlModifier);
    // No text is typed or selected here: the button has to follow the format waiting at the caret.
    // The second Ctrl+B clears it again.
    EXPECT_TRUE(markButton(QStringLiteral("B"))->isChecked());
    QTest::keyClick(m_editor.textEdit(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(markButton(QStringLiteral("I"))->isChecked());
    QTest::keyClick(m_editor.textEdit(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(markButton(QStringLiteral("B"))->isChecked());
}

TEST(CompactField, OutsideValuesAreNotReportedBack)
{
    CompactRichTextField field;
    QSignalSpy values(&field, &CompactRichTextField::valueChanged);
    // The field drops alignment and colour, so its value differs from what was set. Even so it
    // sends no signal, since the owner that set the value would otherwise receive it back as an
    // edit.
    field.setValue(QStringLiteral("<p style=\"text-align: center\"><span style=\"color: red\">x</span></p>"));
    EXPECT_EQ(values.count(), 0);
    EXPECT_EQ(field.value(), QStringLiteral("<p>x</p>"));
    field.show();
    field.textEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(field.textEdit(), QStringLiteral("y"));
    // Just the typed "y" is reported, and the signal carries the whole new value.
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.at(0).at(0).toString(), QStringLiteral("<p>xy</p>"));
    EXPECT_TRUE(field.textEdit()->placeholder().isEmpty());
}

} // namespace
} // namespace tessaly
