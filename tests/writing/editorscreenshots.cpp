/*
 * Renders the chapter editor, its context menu, the mention list and the compact field to PNG
 * files for a person to look at. Each test sets the interface language, builds widgets under a
 * light and a dark palette, brings them into the wanted state and hands them to save(). Apart from
 * storing the notes and the image files, nothing is asserted, so a wrong-looking picture does not
 * fail a test. Language and application palette are process-wide, which is why tests choose the
 * language first and put a default palette back after changing it.
 */
#include "writing/spellchecker.h"
#include "writing/ui/chaptereditor.h"
#include "writing/ui/compactrichtextfield.h"
#include "writing/ui/editorcontextmenu.h"
#include "writing/ui/mentionpopup.h"
#include "writing/ui/richtextedit.h"

#include "app/i18n.h"
#include "app/ui/theme.h"
#include "store/recorddefaults.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTextBlock>

namespace tessaly {
namespace {

// Pictures of the editor for review by eye; written only when TESSALY_SCREENSHOT_DIR names a folder.
class EditorScreenshots : public test::WorkspaceTest
{
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("TESSALY_SCREENSHOT_DIR");
        // GTEST_SKIP returns from SetUp at once, so without a folder the workspace is not set up
        // and the test body does not run.
        if (m_folder.isEmpty())
            GTEST_SKIP() << "TESSALY_SCREENSHOT_DIR is not set";
        WorkspaceTest::SetUp();
        QDir().mkpath(m_folder);
    }

    // The program's own dark palette, so screenshots show what authors see.
    static QPalette darkPalette() { return Theme::applicationPalette(true, QString()); }

    // Writes the widget as name.png in the chosen folder. An existing picture of that name is
    // replaced, so callers put the theme into the name to keep both variants.
    void save(QWidget &widget, const QString &name)
    {
        // Runs the event loop for a moment so that pending show, layout and paint work is done
        // before the widget is grabbed.
        QTest::qWait(50);
        EXPECT_TRUE(widget.grab().save(QDir(m_folder).filePath(name + QStringLiteral(".png"))));
    }

    QString m_folder;
};

// Holds UTF-8 bytes, so it has to be decoded with fromUtf8 before it is loaded.
const char *sample =
    "<h1>第一章　風起</h1>"
    "<p>The caravan left at dawn. <strong>Bold</strong>, <em>italic</em>, <u>underline</u>, <s>strike</s>, "
    "<code>inline code</code>, <a target=\"_blank\" rel=\"noopener noreferrer nofollow\" "
    "href=\"https://example.com\">a link</a> and <span style=\"color: #958DF1\">a text style span</span>.</p>"
    "<p>他抬起頭，望向遠方的山門——那裡雲霧繚繞。<br>A second line after a line break.</p>"
    "<h2>Heading two</h2>"
    "<blockquote><p>A quoted passage, set off from the story.</p></blockquote>"
    "<ul><li><p>First bullet</p></li><li><p>Second bullet</p><ol><li><p>Nested number</p></li></ol></li></ul>"
    "<ol><li><p>Numbered one</p></li><li><p>Numbered two</p></li></ol>"
    "<pre><code>function scene() {\n  return \"break\";\n}</code></pre>"
    "<hr>"
    "<p style=\"text-align: center\">Centred line</p>"
    "<p style=\"text-align: right\">Right-aligned line</p>"
    "<h3>Heading three</h3><p>Closing paragraph.</p>";

TEST_F(EditorScreenshots, EveryBlockAndMarkInBothThemes)
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    for (const bool dark : {false, true}) {
        // Set before the editor is built, so the editor and the menus it opens start out with the
        // same colours.
        QApplication::setPalette(dark ? darkPalette() : QPalette());
        ChapterEditor editor;
        editor.resize(1000, 1250);
        editor.load(QString::fromUtf8(sample));
        editor.show();
        editor.textEdit()->setFocus();
        QTextCursor cursor = editor.textEdit()->textCursor();
        // The heading takes positions 0 to 5 and its boundary 6, so the second paragraph starts at
        // 7. Position 40 is offset 33 there, just after the "i" of "italic", which puts the caret
        // inside marked text.
        cursor.setPosition(40);
        editor.textEdit()->setTextCursor(cursor);
        save(editor, dark ? QStringLiteral("editor-dark") : QStringLiteral("editor-light"));
        // The call returns while the menu is open, so it can be grabbed. This first menu belongs
        // to a bare caret; the second, after selectAll(), shows the entries as they are with a
        // selection.
        EditorContextMenu *menu = editor.openContextMenu(QPoint(40, 40));
        save(*menu, dark ? QStringLiteral("menu-empty-dark") : QStringLiteral("menu-empty-light"));
        menu->close();
        editor.textEdit()->selectAll();
        menu = editor.openContextMenu(QPoint(40, 40));
        save(*menu, dark ? QStringLiteral("menu-selection-dark") : QStringLiteral("menu-selection-light"));
        menu->close();
    }
    QApplication::setPalette(QPalette());
}

TEST_F(EditorScreenshots, PlaceholderMentionListAndCompactField)
{
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    Record note = RecordDefaults::note(QStringLiteral("book"));
    note["title"] = "魔法體系總綱";
    note["tags"] = textList({QStringLiteral("ai-reference"), QStringLiteral("magic")});
    Record other = RecordDefaults::note(QStringLiteral("book"));
    // One note has a title and the other an empty one, so the reference source holds both cases.
    other["title"] = "";
    other["tags"] = textList({QStringLiteral("ai-reference")});
    ASSERT_TRUE(m_db.putMany(QStringLiteral("notes"), {note, other}).ok());
    for (const bool dark : {false, true}) {
        // The dark palette goes on this editor alone, not on the application. Nothing has to be
        // restored afterwards, and the compact field below keeps the default colours.
        ChapterEditor editor;
        if (dark)
            editor.setPalette(darkPalette());
        editor.resize(900, 420);
        editor.setReferenceSource(&m_db, QStringLiteral("book"));
        // Empty content brings up the placeholder, which has to be saved before any text goes in.
        editor.load(QString());
        editor.show();
        save(editor, dark ? QStringLiteral("placeholder-dark") : QStringLiteral("placeholder-light"));
        editor.textEdit()->setFocus();
        editor.textEdit()->insertPlainText(QStringLiteral("他翻開 "));
        // The "@" is sent as a key press so that it passes through the editor's key handling as
        // typing would; the words before it are just context and are inserted directly.
        QTest::keyClicks(editor.textEdit(), QStringLiteral("@"));
        save(editor, dark ? QStringLiteral("mention-dark") : QStringLiteral("mention-light"));
    }
    CompactRichTextField field;
    field.resize(420, 200);
    field.setValue(QStringLiteral(
        "<p><strong>Note</strong> with <em>marks</em></p><ul><li><p>and a list</p></li></ul>"));
    field.show();
    save(field, QStringLiteral("compact-field"));
}

TEST_F(EditorScreenshots, SpellingAndCharacterHintUnderlines)
{
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    // Waits for the shared English checker before an editor is built, so that the pictures do not
    // depend on how far its background work has got.
    SpellChecker::systemEnglish().waitForFinished();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? darkPalette() : QPalette());
        ChapterEditor editor;
        editor.resize(900, 360);
        editor.load(QStringLiteral("<h1>第三章　再見</h1>"
                                   "<p>楚寒舟以經走出山門，回頭道：「師妹，明天在見！」</p>"
                                   "<p>這壺酒好的很。姐姐他說過，師兄<strong>以經</strong>閉關三月。</p>"
                                   "<p>The caravan recieved a mesage from the nothern pass; NASA and "
                                   "https://exampel.com stay plain.</p>"));
        editor.show();
        save(editor, dark ? QStringLiteral("spellcheck-dark") : QStringLiteral("spellcheck-light"));
        if (!dark) {
            // Block 3 is the English paragraph, after the heading and two Chinese ones. "The
            // caravan " takes 12 characters, so offset 15 falls inside "recieved", and the menu
            // opens at the caret rectangle of that misspelt word.
            QTextCursor misspelt(editor.textEdit()->document()->findBlockByNumber(3));
            misspelt.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 15);
            QMenu *menu = editor.openContextMenu(editor.textEdit()->cursorRect(misspelt).center());
            save(*menu, QStringLiteral("spellcheck-menu"));
            menu->close();
        }
    }
    QApplication::setPalette(QPalette());
}

} // namespace
} // namespace tessaly
