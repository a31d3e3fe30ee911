/*
 * Works the structure view through its real widgets over a test database: it clicks, types, leaves
 * and enters again, then reads the records or the widgets back. Typed text is written at the
 * latest when the view is left, so tests call leave before they look for it in a table. Other
 * tests write to the database while the view is open and wait for the view to follow. The last
 * test draws pictures of each tab, and only when screensFolder names a folder.
 */
#include "screenlook.h"
#include "structurefixture.h"

#include "app/ui/choicecombo.h"
#include "app/ui/committedtextedit.h"
#include "app/ui/downloadtarget.h"
#include "app/ui/emptystate.h"
#include "app/ui/keptasidebar.h"
#include "app/workingcopy.h"
#include "store/tablenames.h"
#include "storybible/structuresession.h"
#include "storybible/ui/storystructureview.h"
#include "storybible/ui/structurelistpanel.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <tuple>

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

class StoryStructureViewTest : public StructureTest
{
protected:
    // The view is shown before it is entered and used, because a hidden window's children are
    // never visible and cannot take the keyboard focus.
    std::unique_ptr<StoryStructureView> openView()
    {
        auto view = std::make_unique<StoryStructureView>(*m_workspace, *m_ai);
        view->resize(1180, 900);
        view->show();
        view->enter({QStringLiteral("story"), {}});
        return view;
    }

    // True only if the empty state exists, is visible and carries its English title, so it holds
    // for the English interface alone.
    static bool showsEmptyState(const StoryStructureView &view)
    {
        const auto *empty = view.findChild<EmptyState *>(QStringLiteral("structureEmpty"));
        return empty && empty->isVisible() && empty->title() == QStringLiteral("No story structure yet");
    }
};

TEST_F(StoryStructureViewTest, ANewBookShowsTheEmptyStateEvenWithEmptyArcs)
{
    const QString hero = addCharacter("林風");
    // An arc whose only text is two blanks does not count as structure, so the empty state must
    // stay.
    addArc(hero, {{"beginning", "  "}});
    const auto view = openView();
    EXPECT_TRUE(showsEmptyState(*view));
}

TEST_F(StoryStructureViewTest, AddingAStructureNodeStoresTheOpeningActAndShowsThePanels)
{
    const auto view = openView();
    ASSERT_TRUE(showsEmptyState(*view));
    view->findChild<EmptyState *>(QStringLiteral("structureEmpty"))->actionButton()->click();
    // The act's id is the book's id followed by -opening, which lets the test fetch the record
    // without searching for it.
    EXPECT_TRUE(m_db.get(Tables::storyActs, m_bookId + QStringLiteral("-opening")).has_value());
    EXPECT_FALSE(showsEmptyState(*view));
    EXPECT_EQ(view->currentTab(), StoryStructureView::structureTab);
    EXPECT_TRUE(m_toastTexts.contains(QStringLiteral("Created")));
}

TEST_F(StoryStructureViewTest, AnActWrittenElsewhereShowsThePanels)
{
    const auto view = openView();
    ASSERT_TRUE(showsEmptyState(*view));
    addAct(QStringLiteral("opening"), QStringLiteral("imported"));
    // The act did not come through the view, which has to notice the change by itself; that may
    // take a turn of the event loop, hence the wait.
    EXPECT_TRUE(waitFor([&] { return !showsEmptyState(*view); }));
}

TEST_F(StoryStructureViewTest, TypedNotesAndAChosenStatusAreStored)
{
    // This record also makes the book count as having structure. Without it the view would show
    // the empty state and not the panels with the notes field.
    const QString open = addForeshadowing(QStringLiteral("玉佩"), QStringLiteral("unresolved"));
    const auto view = openView();
    auto *notes = view->findChild<CommittedTextEdit *>(QStringLiteral("actNotes"));
    ASSERT_NE(notes, nullptr);
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("Lin leaves"));
    // Leaving commits the text still in the focused field. Read before this, the table might not
    // have it yet.
    ASSERT_TRUE(view->leave());
    // No act was added beforehand, so the typed notes themselves brought the opening act's record
    // into being.
    EXPECT_EQ(textField(m_db.get(Tables::storyActs, m_bookId + QStringLiteral("-opening")).value(), "notes"),
              QStringLiteral("Lin leaves"));
    view->enter({QStringLiteral("story"), {}});

    // The second choice of the status picker is "Unresolved", the first "Resolved".
    QComboBox *status = nullptr;
    // Several pickers share the class, so the right one is found by the value it shows.
    for (auto *combo : view->findChildren<ChoiceCombo *>())
        if (combo->value() == QStringLiteral("unresolved"))
            status = combo;
    ASSERT_NE(status, nullptr);
    status->setCurrentIndex(0);
    // Changing the index in code does not emit activated, so the signal is sent as a user's choice
    // would send it. The status is then stored at once, without leaving the view.
    Q_EMIT status->activated(0);
    EXPECT_EQ(textField(m_db.get(Tables::foreshadowing, open).value(), "status"), QStringLiteral("resolved"));
}

TEST_F(StoryStructureViewTest, ExportPdfOffersTheBooksFileNameAndWritesIt)
{
    // The title is set because it becomes the first part of the suggested file name.
    m_build.put(Tables::books, m_db.get(Tables::books, m_bookId).value(), {{"title", "長夜"}});
    addAct(QStringLiteral("opening"), QStringLiteral("林風在青雲門外拾到一枚玉佩。"));
    addForeshadowing(QStringLiteral("玉佩上的裂痕"), QStringLiteral("unresolved"));
    addConflict(QStringLiteral("正邪之爭"));
    const QString hero = addCharacter(QStringLiteral("林風"));
    addArc(hero, {{"beginning", "只想守住山門"}, {"ending", "成為掌門"}});
    const auto view = openView();
    const QString folder = screensFolder();
    // With a screens folder the PDF is kept there beside the pictures; otherwise it goes to the
    // test's temporary folder.
    const QString target = folder.isEmpty() ? pathInTemp(QStringLiteral("structure.pdf"))
                                            : QDir(folder).filePath(QStringLiteral("structure.pdf"));
    QString suggested;
    // Answers the question for a target file while it is in scope, so it must exist before the
    // click. It notes the suggested path and returns the test's own target instead.
    const DownloadTargetAnswer answer([&](const QString &path) {
        suggested = path;
        return target;
    });
    view->findChild<QPushButton *>(QStringLiteral("exportStructurePdf"))->click();
    // The name is made of the book's title, a fixed label and the test's current date.
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/長夜_故事結構_2026-03-05.pdf")))
        << suggested.toStdString();
    QFile file(target);
    // Opened right after the click without waiting, so the export must have written the file by
    // the time click returns.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every PDF begins with these five bytes; an empty or partly written header would fail here.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_TRUE(m_toastTexts.contains(QStringLiteral("PDF saved")));
}

TEST_F(StoryStructureViewTest, ALongListShowsAPageAndANewRecordWhereverItFalls)
{
    for (int i = 0; i < 12; ++i)
        addForeshadowing(QStringLiteral("伏筆%1").arg(i), QStringLiteral("unresolved"));
    const auto view = openView();
    auto *panel = view->findChildren<StructureListPanel *>().value(0);
    // The view has several list panels. Only the foreshadowing has enough records to fill a page,
    // so the panel with a full page is the one wanted.
    for (StructureListPanel *candidate : view->findChildren<StructureListPanel *>())
        if (candidate->ids().size() == StructureListPanel::pageSize)
            panel = candidate;
    ASSERT_EQ(panel->ids().size(), StructureListPanel::pageSize);
    // Twelve records with ten on the page leave two.
    EXPECT_EQ(panel->moreButton()->text(), QStringLiteral("Show 2 more"));
    // The new record's id may sort anywhere; its row is shown all the same.
    for (QPushButton *button : view->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("Add foreshadowing"))
            button->click();
    const std::vector<Record> all =
        m_db.where(Tables::foreshadowing, QStringLiteral("bookId"), toUtf8(m_bookId));
    // Twelve and the one just added make thirteen.
    ASSERT_EQ(all.size(), 13u);
    // The new record is the one without a description, since the twelve others were given one. It
    // must have a row although the list is still cut to a page.
    for (const Record &record : all)
        if (textField(record, "description").isEmpty()) {
            EXPECT_NE(panel->row(textField(record, "id")), nullptr);
        }
    // One click brings in all that was held back, and with nothing left to show the button goes
    // away.
    panel->moreButton()->click();
    EXPECT_EQ(panel->ids().size(), 13);
    EXPECT_FALSE(panel->moreButton()->isVisible());
}

// Typing that meets a change of the same text made elsewhere is offered back, not lost.
TEST_F(StoryStructureViewTest, AnEditThatMeetsAnOutsideChangeIsOfferedBack)
{
    const QString id = addForeshadowing(QStringLiteral("玉佩"), QStringLiteral("unresolved"));
    const auto view = openView();
    CommittedTextEdit *field = nullptr;
    // The field is found by its text, which no other field of the book holds.
    for (auto *edit : view->findChildren<CommittedTextEdit *>())
        if (edit->toPlainText() == QStringLiteral("玉佩"))
            field = edit;
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->moveCursor(QTextCursor::End);
    // The text is typed but not committed, so the write below changes the same description while
    // the field holds 玉佩!.
    QTest::keyClicks(field, QStringLiteral("!"));
    m_build.put(Tables::foreshadowing, m_db.get(Tables::foreshadowing, id).value(),
                {{"description", "玉佩之謎"}});
    KeptAsideBar *bar = nullptr;
    // More than one bar may exist, one for each place that can keep text aside, so the loop
    // prefers a visible one over the first found.
    ASSERT_TRUE(waitFor([&] {
        bar = view->findChild<KeptAsideBar *>(QStringLiteral("keptAsideBar"));
        for (auto *candidate : view->findChildren<KeptAsideBar *>())
            if (candidate->isVisible())
                bar = candidate;
        return bar && bar->isVisible();
    }));
    // Restoring puts the typed text back and leaving stores it, so 玉佩! replaces 玉佩之謎, which had
    // been written in between.
    bar->restoreButton()->click();
    ASSERT_TRUE(view->leave());
    EXPECT_EQ(textField(m_db.get(Tables::foreshadowing, id).value(), "description"), QStringLiteral("玉佩!"));
}

TEST_F(StoryStructureViewTest, AnotherBookShowsItsOwnStructureAndKeepsWhatWasTyped)
{
    const QString open = addForeshadowing(QStringLiteral("玉佩"), QStringLiteral("unresolved"));
    const QString other = m_build.book();
    // The third argument puts this record into the other book.
    addForeshadowing(QStringLiteral("別處"), QStringLiteral("unresolved"), other);
    const auto view = openView();
    CommittedTextEdit *field = nullptr;
    for (auto *edit : view->findChildren<CommittedTextEdit *>())
        if (edit->toPlainText() == QStringLiteral("玉佩"))
            field = edit;
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->moveCursor(QTextCursor::End);
    QTest::keyClicks(field, QStringLiteral("!"));
    // Leaving comes before the change of book, so the typed text is written while its own book is
    // still the current one.
    ASSERT_TRUE(view->leave());
    m_currentBook.setId(other);
    view->enter({QStringLiteral("story"), {}});
    EXPECT_EQ(textField(m_db.get(Tables::foreshadowing, open).value(), "description"),
              QStringLiteral("玉佩!"));
    QStringList shown;
    // Fields with an object name, such as actNotes, and empty ones are passed over, which leaves
    // the texts of the listed records. Only the second book's may remain.
    for (auto *edit : view->findChildren<CommittedTextEdit *>())
        if (!edit->toPlainText().isEmpty() && edit->objectName().isEmpty())
            shown.append(edit->toPlainText());
    EXPECT_EQ(shown, QStringList{QStringLiteral("別處")});
}

TEST_F(StoryStructureViewTest, ScreensInBothLanguages)
{
    const QString hero = addCharacter("林風");
    const QString rival = addCharacter("蘇晴");
    addArc(hero, {{"beginning", "只想守住山門"}, {"middle", "被迫下山"}, {"ending", "成為掌門"}});
    addAct(QStringLiteral("opening"), QStringLiteral("林風在青雲門外拾到一枚玉佩。"));
    addForeshadowing(QStringLiteral("玉佩上的裂痕"), QStringLiteral("unresolved"));
    addForeshadowing(QStringLiteral("師父的舊傷"), QStringLiteral("resolved"));
    addConflict(QStringLiteral("正邪之爭"));
    addConflict(QStringLiteral("師門內鬥"), QStringLiteral("subplot"));
    addContradiction(QStringLiteral("第三章林風已受傷，第四章卻全力出手"), QStringLiteral("minor"));
    addTaggedChapter(QStringLiteral("山門"), {QStringLiteral("林風")}, {QStringLiteral("青雲門")}, 1);
    addTaggedChapter(QStringLiteral("下山"), {QStringLiteral("林風"), QStringLiteral("蘇晴")},
                     {QStringLiteral("落霞鎮")}, 2);
    choose(QStringLiteral("claude"));
    // Stores two finished reports directly, so the reports tab has content without any call to a
    // provider. Both tuples need the same type for the list to compile, so the full-book report's
    // missing target is an empty Record, which is JSON null.
    for (const auto &[kind, target, title, text] :
         {std::tuple{"plot-contradiction", Record(), "plot-contradiction",
                     "```json\n{\"problems\": [{\"description\": \"第三章林風已受傷，第四章卻全力出手\", "
                     "\"severity\": \"輕微\"}]}\n```"},
          std::tuple{"character-consistency", Record(toUtf8(rival)), "蘇晴 character-consistency",
                     "蘇晴的設定與章節大致一致。\n  - 第二章提到她不會武功，第五章卻能御劍。"}})
        m_build.put(Tables::aiReports, Record::object(),
                    {{"id", toUtf8(newRecordId())},
                     {"bookId", toUtf8(m_bookId)},
                     {"kind", kind},
                     {"provider", "claude"},
                     {"targetId", target},
                     {"title", title},
                     {"rendered", text},
                     {"raw", "{}"},
                     {"createdAt", "2026-03-05T08:00:00.000Z"},
                     {"updatedAt", "2026-03-05T08:00:00.000Z"}});
    const QString folder = screensFolder();
    // Skips before useLook, which would change the font, style and language of the whole process
    // for later tests.
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSALY_SCREENS names no folder";
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh-TW")}) {
        useLook(language);
        // A new view for each language, opened after useLook so that its texts are made in that
        // language.
        const auto view = openView();
        for (const QString &tab : {StoryStructureView::structureTab, StoryStructureView::mindMapTab,
                                   StoryStructureView::reportsTab}) {
            view->showTab(tab);
            // Gives layout and painting time to settle before the picture is taken.
            QTest::qWait(50);
            // Two languages and three tabs give six files, told apart by tab and language in their
            // names.
            EXPECT_TRUE(view->grab().save(
                QDir(folder).filePath(QStringLiteral("structure-%1-%2.png").arg(tab, language))));
        }
    }
}

} // namespace
} // namespace tessaly::test
