/*
 * Drives the writing desk inside its main window through two chapter commands: copying the chapter
 * as platform text and tidying it in the editor. The tests type into the rich text edit, trigger a
 * command by shortcut, toolbar button or command name, and compare the clipboard, the collected
 * toasts, the kept versions and the stored chapter. Typed text is only pending until a save, so
 * the stored content is read after saveNow(). The last test just takes pictures.
 */
#include "deskframefixture.h"

#include "app/framestate.h"
#include "app/i18n.h"
#include "app/ui/framemenus.h"
#include "app/ui/mainwindow.h"
#include "settings/publishingoptions.h"
#include "writing/chapterversions.h"
#include "writing/desksession.h"
#include "writing/platformtext.h"
#include "writing/ui/chaptereditor.h"
#include "writing/ui/chapterlistwidget.h"
#include "writing/ui/editortoolbar.h"
#include "writing/ui/richtextedit.h"
#include "writing/ui/writingdeskview.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace tessaly::test {
namespace {

// Copying a chapter as platforms expect it and tidying it in place, through the window.
class DeskPublishingTest : public DeskFrameTest
{
protected:
    QString selected() const { return desk()->session().selectedId().value_or(QString()); }

    // Replaces the chapter's text as typing would, pending its save.
    void typeChapter(const QString &text)
    {
        // Inserting over the selection keeps the document's undo history, which setting a new
        // plain text would clear; the undo check in the tidy test needs that history.
        edit()->setFocus();
        edit()->selectAll();
        edit()->textCursor().insertText(text);
    }

    void shoot(const QString &name, QWidget &widget)
    {
        const QString folder = screenshotFolder();
        if (!folder.isEmpty()) {
            EXPECT_TRUE(widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
        }
    }
};

TEST_F(DeskPublishingTest, CtrlShiftCCopiesThePlatformTextWithTheStoredSwitches)
{
    ASSERT_TRUE(PublishingOptions::write(m_db, {.singleLineBreaks = true, .titleLine = true}).ok());
    typeChapter(QStringLiteral("  他说,走吧... "));
    // Emptied first, so that text left by an earlier copy cannot satisfy the comparison.
    QApplication::clipboard()->clear();
    QTest::keyClick(edit(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString title = textField(chapter(selected()), "title");
    const int number = desk()->session().selectedNumber();
    // Two ideographic spaces replace the typed indent, the ASCII comma becomes a full-width one,
    // three dots become "……" and the trailing space goes. The title line stands above, parted by
    // an empty line.
    EXPECT_EQ(QApplication::clipboard()->text(),
              PlatformText::titleLine(number, title) + QStringLiteral("\n\n\u3000\u3000他说，走吧……"));
    EXPECT_TRUE(m_toastTexts.contains(translate(QStringLiteral("publishing.copied"))));

    QApplication::clipboard()->clear();
    // The button is found by its translated label. If no button carries it, nothing is clicked,
    // the clipboard stays empty and the check below fails.
    for (QToolButton *button : desk()->editor()->toolbar()->findChildren<QToolButton *>())
        if (button->text() == translate(QStringLiteral("publishing.copyShort")))
            button->click();
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith(QStringLiteral("他说，走吧……")))
        << "the toolbar copies too";
    EXPECT_TRUE(desk()->saveNow());
}

TEST_F(DeskPublishingTest, TidyKeepsAVersionFirstAndIsOneUndoStep)
{
    typeChapter(QStringLiteral("  他 说... "));
    const size_t versionsBefore = ChapterVersions::ofChapter(m_db, selected()).size();
    ASSERT_TRUE(desk()->commands()->run(QStringLiteral("tidyChapter")));
    EXPECT_EQ(edit()->plainText(), QStringLiteral("他说……"));
    // The listing carries no text, so each version is fetched by id. All of them are searched,
    // which keeps the test independent of the order of the list.
    const std::vector<ChapterVersions::Listed> versions = ChapterVersions::ofChapter(m_db, selected());
    ASSERT_GT(versions.size(), versionsBefore);
    EXPECT_TRUE(std::any_of(versions.begin(), versions.end(), [this](const ChapterVersions::Listed &version) {
        return textField(*ChapterVersions::find(m_db, version.id), "content")
            .contains(QStringLiteral("他 说..."));
    })) << "a version holds the text as typed";
    EXPECT_TRUE(m_toastTexts.contains(translate(QStringLiteral("publishing.tidied"))));
    ASSERT_TRUE(desk()->saveNow());
    EXPECT_TRUE(textField(chapter(selected()), "content").contains(QStringLiteral("他说……")));

    // A single undo must bring back every space and dot at once; a tidy made of several edits
    // would stop halfway.
    edit()->undo();
    EXPECT_EQ(edit()->plainText(), QStringLiteral("  他 说... "));

    // The undo left the text untidy, so this run changes it again. The versions are counted only
    // after it is saved, so a rise could come only from the second run.
    desk()->commands()->run(QStringLiteral("tidyChapter"));
    ASSERT_TRUE(desk()->saveNow());
    const size_t versionsTidy = ChapterVersions::ofChapter(m_db, selected()).size();
    desk()->commands()->run(QStringLiteral("tidyChapter"));
    EXPECT_EQ(m_toastTexts.last(), translate(QStringLiteral("publishing.nothingToTidy")));
    EXPECT_EQ(ChapterVersions::ofChapter(m_db, selected()).size(), versionsTidy)
        << "a tidy chapter keeps no further version";
}

// For review by eye: the commands in the chapter menu and the pasted text, in two languages.
TEST_F(DeskPublishingTest, Screenshots)
{
    if (screenshotFolder().isEmpty())
        GTEST_SKIP() << "TESSALY_SCREENSHOT_DIR is not set";
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh-TW")}) {
        m_window->state().setLanguage(language);
        m_window->resize(1400, 860);
        QTest::qWait(50);
        shoot(QStringLiteral("publishing-desk-") + language, *m_window);
        Q_EMIT m_window->findChild<ChapterListWidget *>()->menuRequested(
            selected(), m_window->mapToGlobal(QPoint(300, 300)));
        QTest::qWait(50);
        // The window owns other menus too; only the one the signal has just opened is visible. It
        // is closed again before the next picture.
        for (QMenu *menu : m_window->findChildren<QMenu *>()) {
            if (menu->isVisible()) {
                shoot(QStringLiteral("publishing-menu-") + language, *menu);
                menu->close();
            }
        }
        desk()->copyForPublishing();
        QPlainTextEdit pasted;
        pasted.resize(520, 640);
        pasted.setPlainText(QApplication::clipboard()->text());
        pasted.show();
        QTest::qWait(20);
        shoot(QStringLiteral("publishing-pasted-") + language, pasted);
    }
}

} // namespace
} // namespace tessaly::test
