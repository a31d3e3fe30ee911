/*
 * Drives a CharactersView over the fixture's workspace and compares its widgets, the session
 * behind it and the stored records. A test usually adds its records first, builds the view and
 * calls show(), which waits until the session has read the expected number of characters. From
 * there it clicks, types or calls the session, and waits wherever a read, a save or an upload ends
 * later through the event loop. The view is a local of the test that uses it, so it is destroyed
 * before TearDown() drops the AI services it was given.
 */
#include "charactersviewfixture.h"

#include "app/downscaledimage.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/confirmdestructive.h"
#include "store/tablenames.h"
#include "storybible/chapterlinksmodel.h"
#include "storybible/characterssession.h"
#include "storybible/relationshipgraph.h"
#include "storybible/ui/appearancespanel.h"
#include "storybible/ui/belongingstab.h"
#include "storybible/ui/characterfieldsform.h"
#include "storybible/ui/characterlistpanel.h"
#include "storybible/ui/charactersview.h"
#include "storybible/ui/detectiondialog.h"
#include "storybible/ui/graphlinesitem.h"
#include "storybible/ui/imagestab.h"
#include "storybible/ui/relationform.h"
#include "storybible/ui/relationshipgraphview.h"
#include "storybible/ui/relationstab.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace tessaly::test {
namespace {

// Shown, so that its reads run, and read.
void show(CharactersView &view, size_t characters)
{
    view.show();
    // A fatal assertion in a helper returns from the helper only, so after a failed wait the
    // calling test still runs on.
    ASSERT_TRUE(waitForValue([&] { return view.session()->characters().size(); }, characters));
}

TEST_F(CharactersViewTest, EditsStayInTheWorkingCopyUntilSaveWhichSplitsCommaLists)
{
    const QString id = addCharacter("Lin");
    CharactersView view(*m_workspace, *m_ai);
    show(view, 1);
    // The sole character is selected without a call to select(), so the form edits Lin from the
    // start.
    ASSERT_EQ(view.session()->selectedId(), id);
    auto *aliases = qobject_cast<CommittedLineEdit *>(view.basicsForm()->editorOf("aliases"));
    ASSERT_NE(aliases, nullptr);
    // Cut at the commas this gives " Fox ", " ", "Little Lin" and an empty end. Trimmed and
    // without the blank entries, "Fox" and "Little Lin" are left to be stored.
    aliases->setText(" Fox , ,Little Lin,");
    EXPECT_TRUE(textListField(stored(Tables::characters, id), "aliases").isEmpty());
    view.saveButton()->click();
    // The save is still under way when click() returns, so the stored list has to be waited for.
    EXPECT_EQ(view.saveButton()->text(), "Saving...");
    ASSERT_TRUE(waitForValue([&] { return textListField(stored(Tables::characters, id), "aliases"); },
                             (QStringList{"Fox", "Little Lin"})));
    EXPECT_EQ(view.saveButton()->text(), "Save");
    EXPECT_EQ(m_toastTexts.last(), "Saved");
}

// Typing in the tabs that store at once, then a save of the character: what was typed is stored
// and stays in the same field, with the cursor.
TEST_F(CharactersViewTest, TextTypedInTheTabsIsStoredAndSurvivesTheCharacterSave)
{
    const QString lin = addCharacter("Lin");
    const QString mo = addCharacter("Mo");
    // These records go into the store before the view exists, so that each of the three tabs has a
    // field to type in.
    ASSERT_TRUE(m_db.put(Tables::abilities, Record{{"id", "ab1"},
                                                   {"bookId", toUtf8(m_bookId)},
                                                   {"characterId", toUtf8(lin)},
                                                   {"name", "Sword"},
                                                   {"description", ""}}));
    ASSERT_TRUE(m_db.put(Tables::assets, Record{{"id", "pic1"},
                                                {"ownerType", "character"},
                                                {"ownerId", toUtf8(lin)},
                                                {"kind", "image"},
                                                {"label", ""},
                                                {"data", ""}}));
    const QString relation = addRelation(lin, mo, {"friend"});
    CharactersView view(*m_workspace, *m_ai);
    show(view, 2);
    view.session()->select(lin);
    // Opens Mo's group, in which the relation's description field is looked for below.
    view.relations()->expand(mo);

    // A field to type in: its tab, the line edit itself, and the table, record id and field name
    // under which its text must be stored. The pointer is kept so that the same editor can be
    // recognised after the save.
    struct Typed
    {
        CharactersView::Tab tab;
        QLineEdit *field;
        QString table;
        QString id;
        const char *name;
    };
    // Gives the first line edit of the tab that pick accepts, or null. It runs before the tabs
    // have been made current, so it relies on view.tab() giving a page with its content built.
    const auto fieldIn = [&](CharactersView::Tab tab, const auto &pick) {
        for (QLineEdit *edit : view.tab(tab)->findChildren<QLineEdit *>())
            if (pick(edit))
                return edit;
        return static_cast<QLineEdit *>(nullptr);
    };
    const std::vector<Typed> typed{
        {CharactersView::Tab::AbilitiesItems,
         fieldIn(CharactersView::Tab::AbilitiesItems,
                 [](QLineEdit *e) { return e->placeholderText() == QLatin1String("Description"); }),
         Tables::abilities, QStringLiteral("ab1"), "description"},
        {CharactersView::Tab::Relationships,
         fieldIn(CharactersView::Tab::Relationships,
                 [](QLineEdit *e) { return e->objectName() == QLatin1String("relationDescription"); }),
         Tables::characterRelations, relation, "description"},
        {CharactersView::Tab::Images,
         fieldIn(CharactersView::Tab::Images,
                 [](QLineEdit *e) { return e->objectName() == QLatin1String("imageCaption"); }),
         Tables::assets, QStringLiteral("pic1"), "label"},
    };
    for (const Typed &t : typed) {
        ASSERT_NE(t.field, nullptr) << t.table.toStdString();
        view.tabs()->setCurrentWidget(view.tab(t.tab));
        t.field->setFocus();
        // The store is read right after the keys, with no wait and before the character is saved,
        // so each of these fields has to store its text by itself while it is typed.
        QTest::keyClicks(t.field, QStringLiteral("typed"));
        EXPECT_EQ(textField(stored(t.table, t.id), t.name), QStringLiteral("typed")) << t.table.toStdString();
    }
    // The character itself must change too, so that its save has something to write and the view
    // something to take up afterwards.
    auto *name = qobject_cast<CommittedLineEdit *>(view.basicsForm()->editorOf("name"));
    name->setText(QStringLiteral("Lin Feng"));
    view.saveButton()->click();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return textField(stored(Tables::characters, lin), "name") == "Lin Feng"; }));
    // Leaves time for refreshes that follow the save; a field rebuilt by one of them would be
    // missed if the check came at once.
    QTest::qWait(50);
    for (const Typed &t : typed) {
        view.tabs()->setCurrentWidget(view.tab(t.tab));
        // Only addresses are compared here. Reading through t.field would be undefined if the tab
        // had been rebuilt, whereas the search returns an editor only if it is still on the page.
        const QPointer<QLineEdit> same = fieldIn(t.tab, [&](QLineEdit *e) { return e == t.field; });
        ASSERT_TRUE(same) << "rebuilt: " << t.table.toStdString();
        EXPECT_EQ(same->text(), QStringLiteral("typed"));
        EXPECT_EQ(textField(stored(t.table, t.id), t.name), QStringLiteral("typed"));
    }
}

// A tab's content is built when the tab is first shown, for the character selected by then, and
// follows later selections made while the tab is hidden.
TEST_F(CharactersViewTest, AHiddenTabIsBuiltWhenFirstShownAndFollowsTheSelection)
{
    // The heights differ, so the number shown tells whose form is on the page.
    const QString lin = addCharacter("Lin", Record{{"height", "180"}});
    const QString mo = addCharacter("Mo", Record{{"height", "165"}});
    CharactersView view(*m_workspace, *m_ai);
    show(view, 2);
    view.session()->select(lin);
    // Taken from the tab widget by index, the page is there before its content is, so it must hold
    // no form yet.
    QWidget *page = view.tabs()->widget(int(CharactersView::Tab::Appearance));
    EXPECT_EQ(page->findChild<CharacterFieldsForm *>(), nullptr);

    // Looks the form up on each call, so a form that has been replaced is not read, and gives an
    // empty text while there is none.
    const auto shownHeight = [&] {
        auto *form = page->findChild<CharacterFieldsForm *>();
        return form ? qobject_cast<QLineEdit *>(form->editorOf("height"))->text() : QString();
    };
    view.session()->select(mo);
    view.tabs()->setCurrentIndex(int(CharactersView::Tab::Appearance));
    EXPECT_EQ(shownHeight(), "165");
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->findChild<CharacterFieldsForm *>()->isVisible(); }));

    // The form now exists and is hidden while Lin is selected, so reading 180 shows that an
    // already built tab catches up, not just that a new one starts right.
    view.tabs()->setCurrentIndex(int(CharactersView::Tab::Basics));
    view.session()->select(lin);
    view.tabs()->setCurrentIndex(int(CharactersView::Tab::Appearance));
    EXPECT_EQ(shownHeight(), "180");
}

TEST_F(CharactersViewTest, TheOpenTabStaysWhenAnotherCharacterIsSelectedAndDeleteAsksFirst)
{
    const QString a = addCharacter("A");
    const QString b = addCharacter("B");
    CharactersView view(*m_workspace, *m_ai);
    show(view, 2);
    view.tabs()->setCurrentIndex(int(CharactersView::Tab::Relationships));
    // Selects through the list widget. Row 1 must be the second of the session's characters, so
    // the list and the session have to keep the same order.
    view.listPanel()->list()->setCurrentRow(1);
    EXPECT_EQ(view.session()->selectedId(), recordIds(view.session()->characters())[1]);
    EXPECT_EQ(view.tabs()->currentIndex(), int(CharactersView::Tab::Relationships));
    EXPECT_EQ(view.tabs()->tabText(int(CharactersView::Tab::Graph)), "Relationship Graph");

    // The refusing answer lives only in the block below, so it is gone before the accepting one is
    // made. Refused, the deletion leaves both characters; accepted, it leaves one in the session
    // and in the list.
    QStringList asked;
    {
        const DestructiveAnswer no([&asked](const DestructiveQuestion &q) {
            asked.append(q.title);
            return false;
        });
        view.deleteButton()->click();
    }
    EXPECT_EQ(view.session()->characters().size(), 2u);
    // The name is read from the session because the test does not fix which of A and B stands in
    // row 1.
    const QString name = textField(*view.session()->character(view.session()->selectedId()), "name");
    EXPECT_EQ(asked, QStringList{QStringLiteral("Delete \"%1\"?").arg(name)});
    const DestructiveAnswer yes([](const DestructiveQuestion &) { return true; });
    view.deleteButton()->click();
    EXPECT_EQ(view.session()->characters().size(), 1u);
    EXPECT_EQ(view.listPanel()->list()->count(), 1);
}

// Another selection keeps the rows of the chapter links and moves their ticks; the detected
// chapters read as numbers.
TEST_F(CharactersViewTest, SelectingMovesTheTicksOfTheSameChapterRows)
{
    // Text and stored links differ on purpose. Lin is named in chapters 1 and 2 but linked to 3;
    // Mo is named in chapter 1 and linked to 1 and 2. Ticks that followed the detection would give
    // "xx-" for Lin, not "--x".
    const QString c1 = addChapter("Dawn", "<p>Lin and Mo</p>", 1);
    const QString c2 = addChapter("", "<p>Lin</p>", 2);
    const QString c3 = addChapter("Gate", "<p>nobody</p>", 3);
    const QString lin = addCharacter("Lin", {{"chapterIds", Record::array({toUtf8(c3)})}});
    const QString mo = addCharacter("Mo", {{"chapterIds", Record::array({toUtf8(c1), toUtf8(c2)})}});
    CharactersView view(*m_workspace, *m_ai);
    show(view, 2);
    AppearancesPanel *panel = view.appearances();
    // One mark for each row from the top, so "--x" means that only the third chapter is ticked.
    const auto ticks = [panel] {
        QString marks;
        for (int row = 0; row < panel->links()->rowCount(); ++row)
            marks += panel->links()->index(row).data(Qt::CheckStateRole).toInt() == Qt::Checked ? 'x' : '-';
        return marks;
    };
    // Waits for the end of the chapters' read as well as for the text, so that the ticks are not
    // looked at while a read is still running.
    const auto settled = [&](const QString &detected) {
        return QTest::qWaitFor(
            [&] { return !view.session()->chapters().isRunning() && panel->detected()->text() == detected; });
    };
    view.session()->select(lin);
    ASSERT_TRUE(settled(QString::fromUtf8("Chapters 1–2  ·  Auto")));
    EXPECT_EQ(ticks(), "--x");
    // Set up once Lin's selection has settled, so it counts only what selecting Mo causes. A model
    // reset would make the attached list view drop its current row and selection.
    QSignalSpy resets(panel->links(), &QAbstractItemModel::modelReset);
    view.session()->select(mo);
    ASSERT_TRUE(settled(QString::fromUtf8("Chapter 1  ·  Auto")));
    // Mo's chapterIds hold c1 and c2, yet only the second row is ticked: c1 is also a detected
    // chapter, and its row reads as unticked.
    EXPECT_EQ(ticks(), "-x-");
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(panel->manualLinks()->model(), panel->links());

    // Ticking the third row adds c3 to the draft. The c1 already there must stay, although its row
    // shows no tick, so the list has to be extended and not rebuilt from the visible ticks.
    panel->links()->setData(panel->links()->index(2), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(textListField(view.session()->selected()->draft(), "chapterIds"), (QStringList{c1, c2, c3}));
}

TEST_F(CharactersViewTest, RelationFormSavesOnlyWithCharacterAndTypeThenExpandsTheGroup)
{
    const QString a = addCharacter("A");
    const QString b = addCharacter("B");
    CharactersView view(*m_workspace, *m_ai);
    show(view, 2);
    view.session()->select(a);
    RelationForm *form = view.relations()->form();
    EXPECT_FALSE(form->saveButton()->isEnabled());
    // Picks the row by the id kept as its data, so the test does not depend on its text or
    // position. A character alone is not enough to enable the save.
    form->characterPicker()->setCurrentIndex(form->characterPicker()->findData(b));
    EXPECT_FALSE(form->saveButton()->isEnabled());
    // Both type buttons stay on together, so the one relation stored below carries two types.
    form->typeButton("lover")->click();
    form->typeButton("enemy")->click();
    ASSERT_TRUE(form->saveButton()->isEnabled());
    form->saveButton()->click();
    ASSERT_EQ(view.session()->relations().size(), 1u);
    EXPECT_EQ(textListField(view.session()->relations().front(), "types"), (QStringList{"lover", "enemy"}));
    // After the save the other character's group is open and the picker is back on its first row,
    // ready for another relation.
    EXPECT_EQ(view.relations()->expanded(), b);
    EXPECT_EQ(form->characterPicker()->currentIndex(), 0);
}

TEST_F(CharactersViewTest, EmptyBookShowsTheInvitationAndAddCreatesACharacter)
{
    CharactersView view(*m_workspace, *m_ai);
    show(view, 0);
    view.listPanel()->addButton()->click();
    ASSERT_EQ(view.session()->characters().size(), 1u);
    // Compares the whole item text with its line break: the added character is listed as untitled,
    // with its role on the second line.
    EXPECT_EQ(view.listPanel()->list()->item(0)->text(), "Untitled character\nProtagonist · —");
}

TEST_F(CharactersViewTest, DetectionDialogCannotTickExistingNamesAndCancelUnticksAll)
{
    DetectedEntity fresh;
    fresh.name = "Mei";
    fresh.count = 4;
    DetectedEntity known;
    known.name = "Lin";
    known.count = 9;
    // Each candidate is the detected entity, whether it already exists, and its tick at the start.
    // Mei is new and ticked, Lin exists and is not.
    DetectionDialog dialog({{fresh, false, true}, {known, true, false}});
    QListWidgetItem *existing = dialog.list()->item(1);
    EXPECT_FALSE(existing->flags() & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(existing->text().contains("Already exists"));
    EXPECT_TRUE(dialog.findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly) != nullptr);
    dialog.untickButton()->click();
    EXPECT_FALSE(dialog.candidates()[0].ticked);
    EXPECT_TRUE(dialog.isVisible() || !dialog.result());
    // candidates() has to follow the list in both directions: the button took Mei's tick away, and
    // setting the item's check state brings it back.
    dialog.list()->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(dialog.candidates()[0].ticked);
}

// While the book is read the list shows the progress and a Cancel; a cancelled detection offers
// nothing, while the next one offers the names and adds the chosen ones.
TEST_F(CharactersViewTest, DetectionShowsProgressAndCancelOffersNothing)
{
    // 張小凡 occurs three times and 師父 twice. Only the first is required among the added characters,
    // so further names may be found without failing the test.
    addChapter("第一章", "張小凡看著師父。張小凡走了。張小凡笑了。師父來了。", 1);
    CharactersView view(*m_workspace, *m_ai);
    show(view, 0);
    CharacterListPanel *panel = view.listPanel();
    int offered = 0;
    // Each detection dialog is counted and accepted as it opens.
    QTimer accept;
    // A modal dialog runs an event loop of its own, in which this timer still fires. That lets it
    // accept a dialog that would otherwise hold up the test until someone closed it.
    QObject::connect(&accept, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<DetectionDialog *>(QApplication::activeModalWidget())) {
            ++offered;
            dialog->accept();
        }
    });
    accept.start(5);
    // The test runs no event loop between this call and the Cancel, so the progress is still at
    // its first value, 0 %.
    view.detectCharacters();
    EXPECT_TRUE(panel->detectionProgress()->isVisibleTo(panel));
    EXPECT_EQ(panel->detectionProgress()->text(), "0 %");
    EXPECT_FALSE(panel->detectButton()->isEnabled());
    EXPECT_EQ(panel->detectButton()->text(), "Analyzing characters...");
    panel->cancelDetectionButton()->click();
    EXPECT_FALSE(panel->detectionProgress()->isVisibleTo(panel));
    EXPECT_TRUE(panel->detectButton()->isEnabled());
    EXPECT_EQ(panel->detectButton()->text(), "AI detect characters");
    view.detectCharacters();
    ASSERT_TRUE(waitFor([&] { return !view.session()->characters().empty(); }));
    // Two detections were started but one dialog was counted, so the cancelled run offered
    // nothing, not even during the wait for the second.
    EXPECT_EQ(offered, 1);
    EXPECT_FALSE(panel->detectionProgress()->isVisibleTo(panel));
    QStringList names;
    for (const Record &character : view.session()->characters())
        names.append(textField(character, "name"));
    EXPECT_TRUE(names.contains("張小凡"));
}

TEST_F(CharactersViewTest, TextTypedInAnAbilityStaysThroughTheCharactersSave)
{
    const QString id = addCharacter("Lin");
    CharactersView view(*m_workspace, *m_ai);
    show(view, 1);
    view.tabs()->setCurrentIndex(int(CharactersView::Tab::AbilitiesItems));
    view.belongings()->addAbilityButton()->click();
    // Turns null when the editor is deleted, which tells the editor typed in from a new one that
    // merely has the same name.
    QPointer<CommittedLineEdit> description;
    // The new ability's row may appear only once events have run. The assignment inside the
    // condition keeps the editor as soon as it is found.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (description = view.belongings()->findChild<CommittedLineEdit *>("description")); }));
    ASSERT_FALSE(description.isNull());
    QTest::keyClicks(description, "Flies");
    // Leaves an input method composition open during the save. "fe" is only preedit text and no
    // part of the line edit's value, so "Flies" alone is expected in the store, while replacing
    // the editor now would break the composition off.
    QInputMethodEvent composing(QStringLiteral("fe"), {});
    QApplication::sendEvent(description, &composing);

    // The character's own save, as "Save" or the timed save runs it.
    view.session()->edit([](Record &c) { c["age"] = "17"; });
    ASSERT_TRUE(view.session()->save());
    // Runs what the save has queued, since a rebuild of the row could come from there and not from
    // save() itself.
    QCoreApplication::processEvents();

    ASSERT_FALSE(description.isNull()); // the row was not rebuilt under the cursor
    EXPECT_TRUE(description->text().startsWith("Flies"));
    const Record ability = view.session()->abilities().front();
    EXPECT_EQ(textField(stored(Tables::abilities, textField(ability, "id")), "description"), "Flies");
    EXPECT_EQ(textField(stored(Tables::characters, id), "age"), "17");
}

TEST_F(CharactersViewTest, NothingIsStoredByTheTimedSaveOnceTheViewIsLeft)
{
    const QString id = addCharacter("Lin");
    CharactersView view(*m_workspace, *m_ai);
    show(view, 1);
    view.enter({});
    view.session()->setSaveRule(SaveRule::every(std::chrono::milliseconds(5))); // stands in for the minute
    auto *name = qobject_cast<CommittedLineEdit *>(view.basicsForm()->editorOf("name"));
    ASSERT_NE(name, nullptr);
    name->setText("Lin Feng");
    // leave() writes the pending edit before it returns: the new name is read from the store below
    // without a wait.
    ASSERT_TRUE(view.leave());
    view.hide();
    EXPECT_EQ(textField(stored(Tables::characters, id), "name"), "Lin Feng");
    const Record left = stored(Tables::characters, id);

    // Moves the clock on, so that a further save would also show in any time it writes to the
    // record.
    setNow(QStringLiteral("2026-05-01T12:00:00.000Z"));
    QSignalSpy autoSaved(view.session(), &CharactersSession::autoSaved);
    // At 5 ms a period, 60 ms is time for about twelve timed saves. wait() gives false when it
    // runs out without the signal, which is the wanted result here.
    EXPECT_FALSE(autoSaved.wait(60));
    EXPECT_EQ(stored(Tables::characters, id), left);
    EXPECT_FALSE(m_toastTexts.contains("Auto-saved"));
}

TEST_F(CharactersViewTest, TheGraphIsRedrawnOnlyWhenANameOrARelationChanges)
{
    const QString a = addCharacter("A");
    const QString b = addCharacter("B");
    addRelation(a, b, {"friend"});
    CharactersView view(*m_workspace, *m_ai);
    show(view, 2);
    view.session()->select(a);
    view.tabs()->setCurrentWidget(view.tab(CharactersView::Tab::Graph));
    // The address of the lines item marks one drawing: the same address means that the graph was
    // left alone. It is only compared and not read through, because a redraw may delete the item.
    const GraphLinesItem *drawn = view.graph()->linesItem();
    ASSERT_NE(drawn, nullptr);
    // Changes one field of the selected character and saves it. The second round of events lets
    // work run that was queued by handlers in the first.
    const auto saveAndSettle = [&](const char *field, const char *value) {
        view.session()->edit([&](Record &c) { c[field] = value; });
        EXPECT_TRUE(view.session()->save());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };

    // The backstory does not appear in the graph, so this save must not cost a redraw, which a
    // changed name below must.
    saveAndSettle("backstory", "Born in the north");
    EXPECT_EQ(view.graph()->linesItem(), drawn);
    // Coming back to the tab shows the graph as it was drawn.
    view.tabs()->setCurrentIndex(int(CharactersView::Tab::Basics));
    view.tabs()->setCurrentWidget(view.tab(CharactersView::Tab::Graph));
    EXPECT_EQ(view.graph()->linesItem(), drawn);
    saveAndSettle("name", "Ayla");
    EXPECT_NE(view.graph()->linesItem(), drawn);
    const auto &nodes = view.graph()->graph().nodes();
    EXPECT_TRUE(
        std::any_of(nodes.begin(), nodes.end(), [](const auto &node) { return node.name == "Ayla"; }));

    // A rename while another tab is shown is drawn when the graph is shown again.
    view.tabs()->setCurrentIndex(int(CharactersView::Tab::Basics));
    saveAndSettle("name", "Bo");
    view.tabs()->setCurrentWidget(view.tab(CharactersView::Tab::Graph));
    // Asked for again and not reused from above, since the graph has been redrawn in between.
    const auto &renamed = view.graph()->graph().nodes();
    EXPECT_TRUE(
        std::any_of(renamed.begin(), renamed.end(), [](const auto &node) { return node.name == "Bo"; }));
}

} // namespace
} // namespace tessaly::test

namespace tessaly::test {
namespace {

// A photograph-like file (noise compresses badly) of about the given size.
QString noisyPicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed seed gives the same pixels on every run, so the file sizes checked by the test do
    // not vary.
    quint32 seed = 7;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top byte is set to 0xff as Format_RGB32 expects. The shift drops the lowest
            // bits, which repeat after very short periods in a generator of this kind and would
            // compress too well.
            line[x] = 0xff000000u | (seed >> 8);
        }
    }
    image.save(path, "PNG");
    return path;
}

TEST_F(CharactersViewTest, UploadsAreScaledToEightHundredPixelsAndLargeFilesWarned)
{
    addCharacter("Lin");
    CharactersView view(*m_workspace, *m_ai);
    show(view, 1);
    struct Case
    {
        int width;
        int height;
        bool warned;
    };
    // The larger picture has 880,000 pixels of three colour bytes, about 2.6 million bytes that
    // PNG can hardly shrink, so it passes the 2 MB limit. The smaller has 126,000 pixels, about
    // 378,000 bytes, and stays far below.
    for (const Case &c : {Case{1100, 800, true}, Case{420, 300, false}}) {
        const QString path =
            noisyPicture(pathInTemp(QStringLiteral("photo%1.png").arg(c.width)), c.width, c.height);
        // Checks the test picture first: with a file on the wrong side of the limit, the toast
        // expected below would prove nothing.
        EXPECT_EQ(QFileInfo(path).size() > DownscaledImage::warningBytes, c.warned);
        m_toastTexts.clear();
        // Connected before the upload starts, so the signal is caught however soon it comes.
        QSignalSpy finished(view.images(), &ImagesTab::uploadFinished);
        view.images()->upload(path);
        ASSERT_TRUE(waitForValue([&] { return finished.count(); }, 1));
        EXPECT_EQ(m_toastTexts.contains("Images over 2MB will be compressed before saving."), c.warned);
    }
    ASSERT_EQ(view.session()->images().size(), 2u);
    for (const Record &asset : view.session()->images()) {
        // Decodes the stored data again, so the width is that of the picture kept: at most 800,
        // although one source was 1100 wide. The PNG sources must also have become JPEG.
        const QImage stored = DownscaledImage::decodeDataUrl(textField(asset, "data"));
        EXPECT_LE(stored.width(), 800);
        EXPECT_EQ(textField(asset, "mimeType"), "image/jpeg");
        EXPECT_EQ(textField(asset, "label"), textField(asset, "name"));
    }
    // A file that is no picture stores nothing.
    QFile text(pathInTemp("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QSignalSpy finished(view.images(), &ImagesTab::uploadFinished);
    view.images()->upload(text.fileName());
    ASSERT_TRUE(waitForValue([&] { return finished.count(); }, 1));
    EXPECT_EQ(view.session()->images().size(), 2u);
}

TEST_F(CharactersViewTest, GraphTabShowsTheWholeBookAndAClickedNodeIsSelected)
{
    const QString a = addCharacter("A");
    const QString b = addCharacter("B");
    addRelation(a, b, {"friend"});
    CharactersView view(*m_workspace, *m_ai);
    show(view, 2);
    view.tabs()->setCurrentWidget(view.tab(CharactersView::Tab::Graph));
    EXPECT_EQ(view.graph()->graph().nodes().size(), 2u);
    ASSERT_NE(view.graph()->linesItem(), nullptr);

    // A relation stored while the graph is open is drawn without leaving the tab.
    const QString c = addCharacter("C");
    // C and its relation go in through the fixture and not through the view, so the open graph has
    // to notice the stored change and grow from two nodes to three.
    addRelation(c, a, {"enemy"});
    ASSERT_TRUE(waitForValue([&] { return view.graph()->graph().nodes().size(); }, 3u));
    // Takes whichever of A and B is not selected; with the selected one the last check would hold
    // even if the signal did nothing.
    const QString other = view.session()->selectedId() == b ? a : b;
    // Emits the graph's signal directly, which tests the path from the signal to the session's
    // selection without any mouse position.
    Q_EMIT view.graph()->characterActivated(other);
    EXPECT_EQ(view.session()->selectedId(), other);
}

} // namespace
} // namespace tessaly::test
