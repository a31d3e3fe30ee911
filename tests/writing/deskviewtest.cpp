/*
 * Drives a real WritingDeskView through key presses, clicks, application signals and direct store
 * writes, then checks both what the store holds and what the widgets show. A test usually writes
 * its records first, opens the desk, acts, and where the view refreshes later lets the event loop
 * run before reading labels or rows. Store, events, current book and toasts come from the fixture
 * and are shared with the desk, so a change made behind its back must reach it. The interface
 * language is shared by the whole process, so tests that switch it set English again at the end.
 */
#include "deskviewfixture.h"

#include "app/characterroles.h"
#include "app/choicetable.h"
#include "app/i18n.h"
#include "app/ui/collapsiblesection.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "writing/chaptersaver.h"
#include "writing/ui/chaptereditor.h"
#include "writing/ui/chapterlistwidget.h"
#include "writing/ui/deskchaptercolumn.h"
#include "writing/ui/deskfooter.h"
#include "writing/ui/deskrowlist.h"
#include "writing/ui/desksummarybar.h"
#include "writing/ui/milestonedialog.h"
#include "writing/ui/quickswitcherdialog.h"
#include "writing/ui/richtextedit.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace tessaly::test {
namespace {

// Adds typing to the fixture, so that text reaches the desk as key presses and takes the same path
// as an author's edits.
class DeskViewBehaviour : public DeskViewTest
{
protected:
    // Appends at the end of the open chapter: " more" typed into "first" gives "first more". It
    // stores nothing itself; the caller goes on to switch chapter, flush or close the desk,
    // depending on which way of saving is under test.
    void typeInEditor(const QString &text)
    {
        RichTextEdit *edit = m_desk->editor()->textEdit();
        edit->setFocus();
        // Without this the keys would go in wherever the cursor stands, and the tests expect the
        // old text first and the typed text after it.
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, text);
    }
};

// Switching chapter has to store the pending text under the chapter being left, not the one being
// opened.
TEST_F(DeskViewBehaviour, TypingThenSwitchingStoresTheTextInTheEditedChapter)
{
    const QString one = addChapter(m_bookId, 0, QStringLiteral("<p>first</p>"));
    // The second chapter gets a known updatedAt, so that any write to it, even one that keeps its
    // content, can be noticed below.
    const QString two =
        addChapter(m_bookId, 1, QStringLiteral("<p>second</p>"), QStringLiteral("2026-03-02T00:00:00.000Z"));
    WritingDeskView &desk = openDesk();
    // With nothing chosen yet, the desk opens the first chapter in order. Several tests below rely
    // on this.
    ASSERT_EQ(desk.selectedChapterId(), one);
    typeInEditor(QStringLiteral(" more"));
    ASSERT_TRUE(desk.selectChapter(two));
    EXPECT_TRUE(textField(chapter(one), "content").contains(QStringLiteral("first more")));
    EXPECT_EQ(textField(chapter(two), "content"), QStringLiteral("<p>second</p>"));
    // Merely opening a chapter must not write it; a changed stamp here would mean that it did.
    EXPECT_EQ(textField(chapter(two), "updatedAt"), QStringLiteral("2026-03-02T00:00:00.000Z"));
    // The count is stored along with the text: "first more" is two words.
    EXPECT_EQ(integerField(chapter(one), "wordCount"), 2);
    EXPECT_TRUE(desk.editor()->plainText().contains(QStringLiteral("second")));
}

// The desk looks back sixty days; a streak that fills that look-back may go on further, so it
// shows as "60+" and never as a number smaller than the progress view's.
TEST_F(DeskViewBehaviour, AStreakFillingTheLookBackShowsAsAtLeastSixty)
{
    struct Case
    {
        int days;
        const char *language;
        QString shown;
    };
    // Sixty days still show as an exact number. From sixty-one on the footer shows "60+", so 61
    // and 70 read the same, and the Chinese texts carry the plus sign too.
    const Case cases[] = {{60, "en", QStringLiteral("60 day streak 🔥")},
                          {61, "en", QStringLiteral("60+ day streak 🔥")},
                          {70, "en", QStringLiteral("60+ day streak 🔥")},
                          {70, "zh-TW", QStringLiteral("連續寫作 60+ 天 🔥")},
                          {70, "zh-CN", QStringLiteral("连续写作 60+ 天 🔥")}};
    for (const Case &c : cases) {
        // Each case starts from an empty log, so its streak is exactly as long as its days field
        // says.
        ASSERT_TRUE(m_db.clear(QStringLiteral("writingLogs")).ok());
        for (int back = 0; back < c.days; ++back) {
            // One entry a day without gaps, counting back from 2026-03-05: back 0 is that day and
            // back 59 is 2026-01-05, which makes sixty days. A missing day would cut the streak
            // short.
            const std::string day = toUtf8(QDate(2026, 3, 5).addDays(-back).toString(Qt::ISODate));
            ASSERT_TRUE(
                m_db.put(QStringLiteral("writingLogs"),
                         {{"id", day + "-book-1"}, {"date", day}, {"bookId", "book-1"}, {"words", 500}})
                    .ok());
        }
        // Set before the desk is opened, so that the footer is built in the language of the case.
        I18n::instance().setLanguage(QString::fromLatin1(c.language));
        WritingDeskView &desk = openDesk();
        QStringList texts;
        for (const QLabel *label : desk.findChild<DeskFooter *>()->findChildren<QLabel *>())
            texts.append(label->text());
        EXPECT_TRUE(texts.contains(c.shown)) << c.days << " " << texts.join(u'|').toStdString();
        // Closes this desk before the next case clears and rewrites the logs, so each footer is
        // read from a newly opened view.
        m_desk.reset();
    }
    // The language outlives the test, and a later one reading English texts would fail if it
    // stayed Chinese.
    I18n::instance().setLanguage(QStringLiteral("en"));
}

// The list and the picker rewrite only what changed, so they must still follow every change.
TEST_F(DeskViewBehaviour, ListAndPickerFollowSavesRenamesAndLanguage)
{
    // The picker is found below by its English text, so the language is set here and not left to
    // whichever test ran before.
    I18n::instance().setLanguage(QStringLiteral("en"));
    addChapter(m_bookId, 0, QStringLiteral("<p>first</p>"));
    const QString two = addChapter(m_bookId, 1, QStringLiteral("<p>second</p>"));
    WritingDeskView &desk = openDesk();
    const auto *list = desk.findChild<ChapterListWidget *>();
    const QList<QComboBox *> boxes = desk.findChildren<QComboBox *>();
    // The desk holds several combo boxes. The picker is the one with an entry for each of the two
    // chapters, the first starting with "Chapter 1".
    const auto picker = std::find_if(boxes.begin(), boxes.end(), [](const QComboBox *box) {
        return box->count() == 2 && box->itemText(0).startsWith(QStringLiteral("Chapter 1"));
    });
    ASSERT_NE(list, nullptr);
    ASSERT_NE(picker, boxes.end());
    auto detail = [list](int row) { return list->item(row)->data(ChapterListWidget::DetailRole).toString(); };

    typeInEditor(QStringLiteral(" more words"));
    ASSERT_TRUE(desk.flushPendingSave());
    // The list is read only after the event loop has run, so that updates queued by the save have
    // arrived.
    QCoreApplication::processEvents();
    // "first more words" makes three. The other row shows 0 although its chapter has text, because
    // the row shows the stored count and that chapter has not been saved through ChapterSaver yet.
    EXPECT_TRUE(detail(0).endsWith(QStringLiteral("3 words"))) << detail(0).toStdString();
    EXPECT_TRUE(detail(1).endsWith(QStringLiteral("0 words"))) << detail(1).toStdString();
    // Rewriting the row must not lose the selection.
    EXPECT_TRUE(list->item(0)->isSelected());

    // Saves past the desk, as another view might, and gives only a title.
    ASSERT_TRUE(ChapterSaver::save(m_db, two, {.title = QStringLiteral("Storm")}).ok());
    QCoreApplication::processEvents();
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Chapter 2 · Storm"));
    EXPECT_EQ((*picker)->itemText(1), QStringLiteral("Chapter 2 · Storm"));
    // The save also counted the stored text, so "second" now gives one word. The leading space in
    // the expected text keeps a count such as "11 word" from matching.
    EXPECT_TRUE(detail(1).endsWith(QStringLiteral(" 1 word"))) << detail(1).toStdString();

    // No record changes here, so the rows and the picker have to be rewritten because of the
    // language alone.
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    QCoreApplication::processEvents();
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("第 2 章 · Storm"));
    EXPECT_EQ((*picker)->itemText(0).left(5), QStringLiteral("第 1 章"));
    EXPECT_TRUE(detail(0).endsWith(QStringLiteral("3 字"))) << detail(0).toStdString();
    I18n::instance().setLanguage(QStringLiteral("en"));
}

// An automatic save updates the list row and the footer from what it stored; a refresh reading
// everything again must find nothing to change.
TEST_F(DeskViewBehaviour, AnAutomaticSaveShowsWhatAFullRefreshShows)
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    addChapter(m_bookId, 0, QStringLiteral("<p>first</p>"));
    addChapter(m_bookId, 1, QStringLiteral("<p>second</p>"));
    // Both entries belong to book "x", not to the open book, so the totals below come out right
    // only if the footer adds up the words of all books.
    for (const auto &[day, words] : {std::pair{"2026-03-04", 7}, std::pair{"2026-03-05", 2}}) {
        ASSERT_TRUE(
            m_db.put(
                    QStringLiteral("writingLogs"),
                    Record{{"id", std::string(day) + "-x"}, {"date", day}, {"bookId", "x"}, {"words", words}})
                .ok());
    }
    WritingDeskView &desk = openDesk();
    const auto *footer = desk.findChild<DeskFooter *>();
    const auto *list = desk.findChild<ChapterListWidget *>();
    ASSERT_TRUE(footer && list);
    // Takes the first row's detail, the footer's labels and its progress bar values as one list,
    // so that two states of the desk can be compared whole.
    auto shown = [&] {
        QStringList texts{list->item(0)->data(ChapterListWidget::DetailRole).toString()};
        for (const QLabel *label : footer->findChildren<QLabel *>())
            texts.append(label->text());
        for (const QProgressBar *bar : footer->findChildren<QProgressBar *>())
            texts.append(QString::number(bar->value()));
        return texts;
    };

    typeInEditor(QStringLiteral(" more words here"));
    ASSERT_TRUE(desk.flushPendingSave());
    QCoreApplication::processEvents();
    const QStringList afterSave = shown();
    // "first more words here" is four words. The chapter's stored count was 0, so all four are new
    // today, and with the 2 already logged they make 6.
    EXPECT_TRUE(afterSave.contains(QStringLiteral("Today 6 /"))) << afterSave.join(u'|').toStdString();
    // The entries for 4 and 5 March are the two days in a row.
    EXPECT_TRUE(afterSave.contains(QStringLiteral("2 day streak 🔥"))) << afterSave.join(u'|').toStdString();
    // 7 from the day before, 2 logged today and 4 just typed make 13.
    EXPECT_TRUE(afterSave.contains(QStringLiteral("13 words this week")))
        << afterSave.join(u'|').toStdString();

    // Storing the book just as it was announces a change while altering no data. Any difference
    // afterwards would mean that the save had shown something other than what the store holds.
    ASSERT_TRUE(m_db.put(QStringLiteral("books"), *m_db.get(QStringLiteral("books"), m_bookId)).ok());
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), afterSave);
}

// Nothing flushes the save here, so the text survives only if destroying the view stores it.
TEST_F(DeskViewBehaviour, PendingSaveIsStoredWhenTheDeskCloses)
{
    const QString one = addChapter(m_bookId, 0, QStringLiteral("<p>night</p>"));
    openDesk();
    typeInEditor(QStringLiteral(" rain"));
    m_desk.reset(); // the window closing destroys the view
    EXPECT_TRUE(textField(chapter(one), "content").contains(QStringLiteral("night rain")));
}

// The deleted chapter still has unsaved text when its record goes. That text must be dropped:
// saving it late would bring the chapter back, and saving it to the selected chapter would put it
// in the wrong place.
TEST_F(DeskViewBehaviour, DeletingTheSelectedChapterSelectsTheFirstRemaining)
{
    const QString one = addChapter(m_bookId, 0);
    const QString two = addChapter(m_bookId, 1);
    const QString three = addChapter(m_bookId, 2);
    WritingDeskView &desk = openDesk();
    ASSERT_TRUE(desk.selectChapter(three));
    typeInEditor(QStringLiteral("lost on purpose"));
    ASSERT_TRUE(m_db.remove(QStringLiteral("chapters"), three).ok());
    // Lets the event loop run, so the desk can react to the removal and a late save would have its
    // chance to do harm before the checks.
    QTest::qWait(10);
    EXPECT_EQ(desk.selectedChapterId(), one);
    EXPECT_FALSE(m_db.get(QStringLiteral("chapters"), three));
    EXPECT_EQ(textField(chapter(two), "content"), QString());
}

// Follows the delete from the column's signal to the toast and back: the toast carries an id, and
// running the action with that id restores the record and selects it again.
TEST_F(DeskViewBehaviour, ADeleteFromTheListOffersUndoThatBringsTheChapterBack)
{
    addChapter(m_bookId, 0);
    const QString two = addChapter(m_bookId, 1);
    WritingDeskView &desk = openDesk();
    // Stays 0 until the toast arrives, so the check after the delete also proves that a toast with
    // an action was shown.
    quint64 undo = 0;
    QObject::connect(
        &m_toasts, &ToastCenter::actionToastRequested,
        [&undo](const QString &text, ToastKind kind, int durationMs, const QString &action, quint64 id) {
            EXPECT_EQ(text, translate(QStringLiteral("toast.deleted")));
            EXPECT_EQ(action, translate(QStringLiteral("common.undo")));
            EXPECT_EQ(kind, ToastKind::Success);
            EXPECT_EQ(durationMs, 10000);
            undo = id;
        });
    auto *column = desk.findChild<DeskChapterColumn *>();
    ASSERT_TRUE(column);
    // Emitted straight from the column, which spares the test the menu that would lead to it.
    Q_EMIT column->deleteRequested(two);
    EXPECT_FALSE(m_db.get(QStringLiteral("chapters"), two));
    ASSERT_NE(undo, 0u);
    m_toasts.runAction(undo);
    EXPECT_TRUE(m_db.get(QStringLiteral("chapters"), two));
    EXPECT_EQ(desk.selectedChapterId(), two);
}

// The empty chapter is open first, so moving to the written one leaves an empty chapter and must
// ask nothing. Moving back leaves the written one, and that brings up the summary bar.
TEST_F(DeskViewBehaviour, LeavingAWrittenChapterAsksForASummaryButAnEmptyOneDoesNot)
{
    const QString empty = addChapter(m_bookId, 0);
    const QString written = addChapter(m_bookId, 1, QStringLiteral("<p>她推開門。</p>"));
    WritingDeskView &desk = openDesk();
    ASSERT_TRUE(desk.selectChapter(written));
    EXPECT_TRUE(m_toastTexts.isEmpty());
    ASSERT_TRUE(desk.selectChapter(empty));
    auto fields = desk.findChildren<QLineEdit *>();
    // The field is known by its translated placeholder, since the desk may hold other line edits.
    const auto summaryField = std::find_if(fields.begin(), fields.end(), [](QLineEdit *field) {
        return field->placeholderText() == translate(QStringLiteral("chapterSummary.placeholder"));
    });
    ASSERT_NE(summaryField, fields.end());
    // isVisibleTo asks whether the bar would show if the desk does, so the result does not depend
    // on the state of the window.
    EXPECT_TRUE((*summaryField)->parentWidget()->isVisibleTo(&desk));
    (*summaryField)->setText(QStringLiteral("  主角離開寒山。 "));
    QTest::keyClick(*summaryField, Qt::Key_Return);
    // The spaces around the text are trimmed before it is stored, and Return also closes the bar.
    EXPECT_EQ(textField(chapter(written), "summary"), QStringLiteral("主角離開寒山。"));
    EXPECT_FALSE((*summaryField)->parentWidget()->isVisibleTo(&desk));
}

// By the time the bar appears the desk has already moved to another chapter. The bar must keep to
// the chapter that was left, both in the title it names and in the record it writes.
TEST_F(DeskViewBehaviour, TheSummaryBarNamesAndStoresTheChapterItAsksAbout)
{
    const QString first = addChapter(m_bookId, 0, QStringLiteral("<p>她推開門。</p>"));
    Record titled = chapter(first);
    titled["title"] = "寒山";
    ASSERT_TRUE(m_db.put(QStringLiteral("chapters"), titled).ok());
    addChapter(m_bookId, 1);
    WritingDeskView &desk = openDesk();
    ASSERT_EQ(desk.selectedChapterId(), first);
    // Adding a chapter selects it, so this leaves the first chapter without a call to
    // selectChapter.
    Q_EMIT m_events.addChapterRequested();
    const QString added = desk.selectedChapterId().value_or(QString());
    ASSERT_NE(added, first);

    auto *bar = desk.findChild<DeskSummaryBar *>();
    ASSERT_TRUE(bar && bar->isVisibleTo(&desk));
    const auto labels = bar->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](QLabel *label) { return label->text().contains(QStringLiteral("寒山")); }));
    auto *field = bar->findChild<QLineEdit *>();
    field->setText(QStringLiteral("主角離開寒山。"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(textField(chapter(first), "summary"), QStringLiteral("主角離開寒山。"));
    // Had the bar used the current selection, the summary would have ended up here.
    EXPECT_EQ(textField(chapter(added), "summary"), QString());
}

// A jump to 120000 words passes several milestones at once. They share one dialog, which is
// created at once but shown only when the desk's window becomes active.
TEST_F(DeskViewBehaviour, ALargeImportShowsOneMilestoneDialogOnceTheWindowIsActive)
{
    const QString id = addChapter(m_bookId, 0);
    Record big = chapter(id);
    big["wordCount"] = 120000;
    ASSERT_TRUE(m_db.put(QStringLiteral("chapters"), big).ok());
    // Another window holds the activation, so the desk opens without being the active one.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    WritingDeskView &desk = openDesk();
    QCoreApplication::processEvents();
    auto *dialog = desk.findChild<MilestoneDialog *>();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isVisible()); // not under a window still starting

    desk.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, 1000));
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    // The title names the highest milestone passed, 100000, and a label lists the lower ones,
    // 10000 and 50000. Numbers are formatted through QLocale as the dialog does, so the check
    // holds under any digit grouping.
    EXPECT_TRUE(dialog->windowTitle().contains(QLocale().toString(100000)));
    const auto labels = dialog->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
        return label->isVisible() && label->text().contains(QLocale().toString(10000)) &&
               label->text().contains(QLocale().toString(50000));
    }));
    dialog->reject();
    // Gives the event loop time to delete the closed dialog; the search below would otherwise
    // still find it among the desk's children.
    QTest::qWait(5);
    EXPECT_TRUE(desk.findChildren<MilestoneDialog *>().isEmpty());
}

// Covers the book without chapters: the first one added gets sortOrder 0 and becomes the
// selection.
TEST_F(DeskViewBehaviour, AddChapterEventCreatesAndSelectsAChapter)
{
    WritingDeskView &desk = openDesk();
    Q_EMIT m_events.addChapterRequested();
    ASSERT_EQ(m_db.count(QStringLiteral("chapters")), 1);
    ASSERT_TRUE(desk.selectedChapterId());
    EXPECT_EQ(integerField(chapter(*desk.selectedChapterId()), "sortOrder"), 0);
}

// Moving the selection by keyboard opens the chapter, while a right click only asks for a menu and
// must leave both the selection and the editor's chapter alone.
TEST_F(DeskViewBehaviour, ArrowKeysOpenTheChapterAndRightClickKeepsIt)
{
    const QString one = addChapter(m_bookId, 0, QStringLiteral("<p>first</p>"));
    const QString two = addChapter(m_bookId, 1, QStringLiteral("<p>second</p>"));
    // Gives the second chapter a status of its own, which the menu check at the end looks for.
    ASSERT_TRUE(ChapterSaver::save(m_db, two, {.status = QStringLiteral("done")}).ok());
    WritingDeskView &desk = openDesk();
    auto *list = desk.findChild<ChapterListWidget *>();
    ASSERT_NE(list, nullptr);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(desk.selectedChapterId(), two);
    EXPECT_EQ(desk.editor()->plainText(), QStringLiteral("second"));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(desk.selectedChapterId(), one);
    EXPECT_EQ(desk.editor()->plainText(), QStringLiteral("first"));

    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(desk.selectedChapterId(), one);
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_FALSE(list->item(1)->isSelected());

    // The status entries of the menu mark the chapter's own status.
    Q_EMIT list->menuRequested(two, QPoint(10, 10));
    // Collects the checked entries of every menu under the desk, so the comparison fails on a
    // wrong mark and also on a second one.
    QStringList checked;
    for (const QMenu *menu : desk.findChildren<QMenu *>()) {
        for (const QAction *action : menu->actions()) {
            if (action->isChecked())
                checked << action->text();
        }
    }
    EXPECT_EQ(checked, QStringList{translate(QStringLiteral("writingDesk.status.done"))});
}

// Forty rows are meant to overfill the list, so the new row at index 40 is visible only if the
// list scrolls to it.
TEST_F(DeskViewBehaviour, AChapterAddedToALongBookComesIntoView)
{
    for (int i = 0; i < 40; ++i)
        addChapter(m_bookId, i);
    WritingDeskView &desk = openDesk();
    auto *list = desk.findChild<ChapterListWidget *>();
    ASSERT_NE(list, nullptr);
    Q_EMIT m_events.addChapterRequested();
    ASSERT_EQ(list->count(), 41);
    ASSERT_TRUE(list->item(40)->isSelected());
    // The whole row has to lie inside the viewport; one cut off at the edge does not pass.
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(40))));
}

// With no current book the desk offers a button that asks for the library view with its create
// action, and the request travels through the shared AppEvents.
TEST_F(DeskViewBehaviour, NoBookSendsTheAuthorToTheLibrary)
{
    m_currentBook.setId(std::nullopt);
    WritingDeskView &desk = openDesk();
    ViewRequest requested;
    QObject::connect(&m_events, &AppEvents::viewRequested,
                     [&](const ViewRequest &request) { requested = request; });
    auto buttons = desk.findChildren<QPushButton *>();
    const auto cta = std::find_if(buttons.begin(), buttons.end(), [](QPushButton *button) {
        return button->text() == translate(QStringLiteral("emptyState.noBooks.cta"));
    });
    ASSERT_NE(cta, buttons.end());
    (*cta)->click();
    EXPECT_EQ(requested, (ViewRequest{QStringLiteral("library"), ViewRequest::create}));
}

// Selecting the chapter still succeeds. The message then takes the editor's place, so nobody can
// type into an empty page standing for text that could not be read.
TEST_F(DeskViewBehaviour, ADamagedChapterSaysItCannotBeRead)
{
    addChapter(m_bookId, 0, QStringLiteral("<p>first</p>"));
    const QString damaged = addChapter(m_bookId, 1);
    damageChapter(damaged);
    WritingDeskView &desk = openDesk();
    ASSERT_TRUE(desk.selectChapter(damaged));
    const QList<QLabel *> labels = desk.findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel *label) {
        return label->isVisible() &&
               label->text() == translate(QStringLiteral("writingDesk.chapterUnreadable"));
    }));
    EXPECT_FALSE(desk.editor()->isVisible());
}

// Builds its own window instead of calling openDesk, because the shortcut has to work while the
// focus is in a widget outside the desk.
TEST_F(DeskViewBehaviour, CtrlPOpensTheQuickSwitcherAnywhereInTheWindowWhileTheDeskIsShown)
{
    addChapter(m_bookId, 0);
    QWidget window;
    auto *elsewhere = new QLineEdit(&window);
    // The window owns the desk through the parent, so it is destroyed at the end of the test,
    // while the fixture's workspace it refers to still exists.
    auto *desk = new WritingDeskView(*m_workspace, &window);
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(elsewhere);
    layout->addWidget(desk);
    window.resize(1400, 800);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    elsewhere->setFocus();
    QTest::keyClick(elsewhere, Qt::Key_P, Qt::ControlModifier);
    QuickSwitcherDialog *dialog = desk->findChild<QuickSwitcherDialog *>();
    ASSERT_NE(dialog, nullptr);
    // Removed by hand, so that a dialog found after the next key press could only be a new one.
    delete dialog;

    // A hidden desk must not answer the shortcut, since another view may then be on screen.
    desk->hide();
    QTest::keyClick(elsewhere, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(desk->findChild<QuickSwitcherDialog *>(), nullptr);
}

// The "@" list's choice opens Quick Reference at that reference, whole and outlined, even when
// six others rank before it; categories show by their names.
TEST_F(DeskViewBehaviour, ChosenReferenceOpensInQuickReferenceWithCategoryNames)
{
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    addChapter(m_bookId, 0);
    QString chosen;
    // Seven notes with the same tags, dated 1 to 7 March. The chosen one is Scroll 0, the oldest,
    // which the six newer ones come before.
    for (int i = 0; i < 7; ++i) {
        Record note = RecordDefaults::note(m_bookId);
        note["title"] = toUtf8(QStringLiteral("Scroll %1").arg(i));
        note["tags"] = Record::array({"ai-reference", "magic"});
        // A hundred characters of text, long enough to show whether the card holds the whole note
        // or a shortened one.
        note["content"] = toUtf8(QStringLiteral("<p>%1</p>").arg(QString(100, QChar(u'卷'))));
        note["updatedAt"] = toUtf8(QStringLiteral("2026-03-0%1T00:00:00.000Z").arg(i + 1));
        ASSERT_TRUE(m_db.put(QStringLiteral("notes"), note).ok());
        if (i == 0)
            chosen = textField(note, "id");
    }
    WritingDeskView &desk = openDesk();
    Q_EMIT desk.editor()->referenceRequested(chosen);

    const QList<CollapsibleSection *> panels = desk.findChildren<CollapsibleSection *>();
    // The panels are picked by index below, so their number is checked first.
    ASSERT_EQ(panels.size(), 5);
    EXPECT_TRUE(panels[DeskPanels::Reference]->isOpen());
    const QList<QLabel *> cards = panels[DeskPanels::Reference]->findChildren<QLabel *>();
    const auto card = std::find_if(cards.begin(), cards.end(), [](const QLabel *label) {
        return label->text().contains(QStringLiteral("Scroll 0"));
    });
    ASSERT_NE(card, cards.end());
    EXPECT_TRUE((*card)->text().contains(QString(100, QChar(u'卷'))));
    // Stands for the outline: the chosen card has a style sheet of its own.
    EXPECT_FALSE((*card)->styleSheet().isEmpty());
    const QString magic = translate(QStringLiteral("ref.tag.magic"));
    // Makes sure that the translation differs from the raw tag; otherwise the next check would
    // also pass with the tag left untranslated.
    ASSERT_NE(magic, QStringLiteral("magic"));
    EXPECT_TRUE((*card)->text().contains(QStringLiteral("<small>") + magic + QStringLiteral("</small>")))
        << (*card)->text().toStdString();
    I18n::instance().setLanguage(QStringLiteral("en"));
}

// An automatic save that leaves the ranked references as they were keeps the Quick Reference
// cards; a change of what the panel shows rebuilds them.
TEST_F(DeskViewBehaviour, AnAutomaticSaveKeepsUnchangedQuickReferenceCards)
{
    addChapter(m_bookId, 0);
    Record note = RecordDefaults::note(m_bookId);
    note["title"] = "Sword lore";
    note["tags"] = Record::array({"ai-reference"});
    ASSERT_TRUE(m_db.put(QStringLiteral("notes"), note).ok());
    WritingDeskView &desk = openDesk();
    CollapsibleSection *panel = desk.findChildren<CollapsibleSection *>().at(DeskPanels::Reference);
    // Looks the card up afresh each time. The QPointer becomes null when its label is destroyed,
    // which tells a kept card from a rebuilt one with the same text.
    const auto cardOf = [&] {
        const QList<QLabel *> cards = panel->findChildren<QLabel *>();
        const auto card = std::find_if(cards.begin(), cards.end(), [](const QLabel *label) {
            return label->text().contains(QStringLiteral("Sword lore"));
        });
        return QPointer<QLabel>(card == cards.end() ? nullptr : *card);
    };
    const QPointer<QLabel> before = cardOf();
    ASSERT_FALSE(before.isNull());

    typeInEditor(QStringLiteral(" Rain."));
    ASSERT_TRUE(desk.flushPendingSave());
    QCoreApplication::processEvents();
    EXPECT_EQ(cardOf(), before); // the same card, not a rebuilt one

    // Following the card's link expands the note, which changes what the panel shows. The old card
    // must be gone by the time the signal returns, with a new one in its place.
    Q_EMIT before->linkActivated(textField(note, "id")); // expanded now
    EXPECT_TRUE(before.isNull());
    EXPECT_FALSE(cardOf().isNull());
}

// The record stores the role as the key "protagonist". The row must show its translated name and
// not let the key through.
TEST_F(DeskViewBehaviour, TheCharactersPanelNamesRolesInTheInterfaceLanguage)
{
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    addChapter(m_bookId, 0);
    Record hero = RecordDefaults::character(m_bookId);
    hero["name"] = "沈青崖";
    hero["role"] = "protagonist";
    ASSERT_TRUE(m_db.put(QStringLiteral("characters"), hero).ok());
    WritingDeskView &desk = openDesk();

    const QList<CollapsibleSection *> panels = desk.findChildren<CollapsibleSection *>();
    ASSERT_EQ(panels.size(), 5);
    const auto *cast = panels[DeskPanels::Characters]->findChild<DeskRowList *>();
    ASSERT_NE(cast, nullptr);
    ASSERT_EQ(cast->rows().size(), 1);
    const QString row = cast->rows().front();
    EXPECT_TRUE(row.contains(QStringLiteral("沈青崖")));
    EXPECT_TRUE(row.contains(characterRoles().textOf(QStringLiteral("protagonist"))));
    EXPECT_FALSE(row.contains(QStringLiteral("protagonist"))) << row.toStdString();
    I18n::instance().setLanguage(QStringLiteral("en"));
}

// A closed panel shows only its dot; its rows appear when it opens, and follow later changes.
TEST_F(DeskViewBehaviour, AClosedPanelBuildsItsRowsWhenOpened)
{
    addChapter(m_bookId, 0);
    Record clue = RecordDefaults::foreshadowing(m_bookId);
    clue["description"] = "斷劍的來歷";
    ASSERT_TRUE(m_db.put(QStringLiteral("foreshadowing"), clue).ok());
    WritingDeskView &desk = openDesk();
    CollapsibleSection *panel = desk.findChildren<CollapsibleSection *>().value(DeskPanels::Foreshadowing);
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->isOpen());
    // findChildren also returns hidden labels, so a count of 0 means that the row was not built,
    // not merely that it is out of sight.
    auto rowsSaying = [panel](const QString &text) {
        const QList<QLabel *> labels = panel->findChildren<QLabel *>();
        return std::count_if(labels.begin(), labels.end(),
                             [&text](const QLabel *label) { return label->text().contains(text); });
    };
    EXPECT_EQ(rowsSaying(QStringLiteral("斷劍")), 0);

    // The section's tool button is what opens it, as a click by the author would.
    panel->findChild<QToolButton *>()->click();
    ASSERT_TRUE(panel->isOpen());
    EXPECT_EQ(rowsSaying(QStringLiteral("斷劍")), 1);

    clue["description"] = "玉佩的主人";
    ASSERT_TRUE(m_db.put(QStringLiteral("foreshadowing"), clue).ok());
    // The open panel follows the store a little later, so this waits for the new text. The old row
    // must then be gone, not left beside the new one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowsSaying(QStringLiteral("玉佩")) == 1; }));
    EXPECT_EQ(rowsSaying(QStringLiteral("斷劍")), 0);
}

// The header must announce an added chapter exactly once, and the chip must then count it: one
// stored before opening and one added make 2. Without a current book there is no chip.
TEST_F(DeskViewBehaviour, TheHeaderCountsTheBooksChapters)
{
    addChapter(m_bookId, 0);
    WritingDeskView &desk = openDesk();
    EXPECT_TRUE(desk.offersAddChapter());
    // Attached after the desk has opened, so that signals sent while it was being built are not
    // counted.
    QSignalSpy changed(&desk, &FeatureView::headerChanged);
    Q_EMIT m_events.addChapterRequested();
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(desk.headerChip());
    EXPECT_EQ(desk.headerChip()->text,
              translate(QStringLiteral("frame.chip.chapters"), {{QStringLiteral("count"), 2}}));
    m_currentBook.setId(std::nullopt);
    EXPECT_FALSE(desk.headerChip());
}

} // namespace
} // namespace tessaly::test
