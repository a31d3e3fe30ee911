/*
 * Drives an AbilitiesView together with its session and a real record store, and checks that what
 * the widgets show, what the session holds and what is stored agree. A test seeds its records
 * first and then calls open(), because opening is what fills the rows and selects the first
 * record. It then acts through widgets or straight on the session, and reads the result back from
 * rows(), the session's draft or stored(). An edit lives in the session's draft until a save, a
 * move of the selection, a change of mode or leave() stores it.
 */
#include "abilitiesfixture.h"

#include "ai/ui/aicheckbutton.h"
#include "ai/ui/aireportpanel.h"
#include "app/i18n.h"
#include "app/ui/chipgroup.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/emptystate.h"
#include "app/ui/keptasidebar.h"
#include "app/workingcopy.h"
#include "store/tablenames.h"
#include "storybible/abilitiessession.h"
#include "storybible/chapterchipsmodel.h"
#include "storybible/ui/abilitiesview.h"
#include "storybible/ui/loreeditor.h"
#include "storybible/ui/lorepicker.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QTest>

#include <sqlite3.h>

namespace tessaly::test {
namespace {

class AbilitiesViewTest : public AbilitiesTest
{
protected:
    static QStringList rowTexts(const AbilitiesView &view) { return view.rows()->stringList(); }

    // Types into the editor of the session's current mode, so the same call reaches an ability or
    // an item depending on the last mode change. A failed ASSERT_NE leaves only this helper; the
    // calling test goes on.
    static void typeName(AbilitiesView &view, const QString &name)
    {
        auto *field = qobject_cast<CommittedLineEdit *>(view.editor(view.session()->mode())->field("name"));
        ASSERT_NE(field, nullptr);
        field->setText(name);
        // End moves the cursor without altering the text, so the field still holds exactly the
        // given name.
        QTest::keyClick(field, Qt::Key_End); // committed text is reported on change
    }
};

// The filter belongs to the session and not to a mode, and the selection does not depend on it: i1
// is selected although the filter leaves the list no row.
TEST_F(AbilitiesViewTest, SwitchingModeKeepsTheFiltersAndSelectsTheFirstItem)
{
    addAbility({{"id", "a1"}, {"name", "Sky Sword"}, {"type", "attack"}});
    addItem({{"id", "i1"}, {"name", "Jade Ring"}});
    addItem({{"id", "i2"}, {"name", "Iron Pill"}, {"type", "pill"}});
    auto view = open();
    EXPECT_EQ(view->session()->selectedId(), QStringLiteral("a1"));

    // The fourth value is the type, the one read back below as filter().type.
    view->session()->setFilter({{}, {}, {}, QStringLiteral("attack")});
    view->modeChips()->setCurrent(QStringLiteral("items"));
    // Sent by hand to stand in for the author's click on the chip.
    Q_EMIT view->modeChips()->currentChanged(QStringLiteral("items"));

    EXPECT_EQ(view->session()->mode(), LoreMode::Items);
    EXPECT_EQ(view->session()->selectedId(), QStringLiteral("i1"));
    EXPECT_EQ(view->session()->filter().type, QStringLiteral("attack"));
    // An ability type hides every item until it is cleared.
    EXPECT_EQ(view->rows()->rowCount(), 0);
    // isVisible() is true only when the parents are shown as well, so this relies on open()
    // showing the view.
    EXPECT_TRUE(view->listEmpty()->isVisible());
    EXPECT_EQ(view->listEmpty()->title(), QStringLiteral("No items yet. Create the first one."));
    view->session()->setFilter({});
    // A row is the name, a line break, then owner and type. i1 was added without a type and reads
    // Weapon.
    EXPECT_EQ(rowTexts(*view), (QStringList{QStringLiteral("Jade Ring\nNo owner selected · Weapon"),
                                            QStringLiteral("Iron Pill\nNo owner selected · Pill")}));
}

// The row looks the owner's name up through characterId, while the record keeps only the id.
TEST_F(AbilitiesViewTest, RowsNameTheOwnerUntilItIsDeletedAndShowUnknownTypesAsStored)
{
    const QString lin = addCharacter(QStringLiteral("林風"));
    addAbility({{"id", "a1"}, {"name", "劍意"}, {"characterId", toUtf8(lin)}, {"type", "legendary"}});
    addAbility({{"id", "a2"}, {"characterId", toUtf8(lin)}, {"type", "special"}});
    auto view = open();
    // A known type gets its label, so special reads Special; legendary has none and appears as
    // stored. The ability without a name gets a substitute title.
    EXPECT_EQ(rowTexts(*view), (QStringList{QStringLiteral("劍意\n林風 · legendary"),
                                            QStringLiteral("Untitled ability\n林風 · Special")}));
    EXPECT_EQ(view->editor(LoreMode::Abilities)->picker("type")->currentText(), QStringLiteral("legendary"));

    ASSERT_TRUE(m_db.remove(Tables::characters, lin).ok());
    // Polled, as the row need not have changed by the time remove() returns.
    ASSERT_TRUE(waitFor(
        [&] { return rowTexts(*view).value(0) == QStringLiteral("劍意\nNo owner selected · legendary"); }));
    // Deleting the character does not touch the ability: the id stays stored and only the shown
    // text falls back.
    EXPECT_EQ(textField(stored(Tables::abilities, QStringLiteral("a1")), "characterId"), lin);
}

TEST_F(AbilitiesViewTest, BlankNameIsSavedUntitledInTheLanguageOfTheMoment)
{
    addAbility({{"id", "a1"}, {"name", "Old"}});
    auto view = open();
    // Switched after the view is built, so a title fixed at opening time would come out in English
    // here.
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    // Three spaces count as blank, just as an empty name would.
    typeName(*view, QStringLiteral("   "));
    view->editor(LoreMode::Abilities)->saveButton()->click();

    const Record ability = stored(Tables::abilities, QStringLiteral("a1"));
    EXPECT_EQ(textField(ability, "name"), QStringLiteral("未命名能力"));
    EXPECT_EQ(textField(ability, "updatedAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));
    // value() gives an empty string for index -1, so a missing toast fails the comparison instead
    // of reading outside the list.
    EXPECT_EQ(m_toastTexts.value(m_toastTexts.size() - 1), QStringLiteral("能力已儲存"));
    EXPECT_EQ(view->editor(LoreMode::Abilities)->header()->text(), QStringLiteral("未命名能力"));
}

TEST_F(AbilitiesViewTest, PickersStoreNullForUnassignedAndTheChaptersChipsEditTheList)
{
    const QString lin = addCharacter(QStringLiteral("林風"));
    const QString one = addChapter(QStringLiteral("山門"), QString(), 0);
    const QString two = addChapter(QString(), QString(), 1);
    addAbility({{"id", "a1"}, {"characterId", toUtf8(lin)}, {"firstChapterId", toUtf8(one)}});
    auto view = open();
    LoreEditor *editor = view->editor(LoreMode::Abilities);
    LorePicker *chapter = editor->picker("firstChapterId");
    // Two chapters and the leading entry for no chapter, which makes index 0 the unassigned
    // choice.
    ASSERT_EQ(chapter->count(), 3);
    // The number is the chapter's place in the book counted from 1: sortOrder 0 gives Chapter 1. A
    // chapter without a title gets a substitute after its number.
    EXPECT_EQ(chapter->itemText(1), QStringLiteral("Chapter 1 · 山門"));
    EXPECT_EQ(chapter->itemText(2), QStringLiteral("Chapter 2 · Untitled chapter"));
    EXPECT_EQ(view->chapterFilter()->itemText(0), QStringLiteral("All chapters"));

    LorePicker *character = editor->picker("characterId");
    character->setCurrentIndex(0);
    // Qt's combo boxes send activated for a user's choice only, not for setCurrentIndex(), so the
    // test sends it itself.
    Q_EMIT character->activated(0);
    ChapterChipsModel *chips = editor->chapterChips();
    // One chip per chapter; unlike the picker, the chips have no entry for none.
    ASSERT_EQ(chips->rowCount(), 2);
    EXPECT_EQ(chips->index(1).data().toString(), QStringLiteral("Chapter 2"));
    // Goes through the model's check state, as a click on the second chip would.
    ASSERT_TRUE(chips->setData(chips->index(1), Qt::Checked, Qt::CheckStateRole));
    editor->saveButton()->click();

    const Record ability = stored(Tables::abilities, QStringLiteral("a1"));
    // Unassigned is stored as null, not as an empty string.
    EXPECT_TRUE(ability["characterId"].is_null());
    EXPECT_EQ(textListField(ability, "otherChapterIds"), QStringList{two});
    EXPECT_EQ(chips->index(1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

// Nothing typed is lost: moving the selection, switching mode and leaving store the edit first;
// another view's write while it is pending keeps it.
TEST_F(AbilitiesViewTest, AnEditIsStoredBeforeItsRecordGoesOutOfView)
{
    addAbility({{"id", "a1"}, {"name", "One"}});
    addAbility({{"id", "a2"}, {"name", "Two"}});
    addItem({{"id", "i1"}, {"name", "Ring"}});
    auto view = open();

    typeName(*view, QStringLiteral("One edited"));
    // No save is clicked: select() itself has to store a1 before it moves to a2.
    ASSERT_TRUE(view->session()->select(QStringLiteral("a2")));
    EXPECT_EQ(textField(stored(Tables::abilities, QStringLiteral("a1")), "name"),
              QStringLiteral("One edited"));

    typeName(*view, QStringLiteral("Two edited"));
    ASSERT_TRUE(view->session()->setMode(LoreMode::Items));
    EXPECT_EQ(textField(stored(Tables::abilities, QStringLiteral("a2")), "name"),
              QStringLiteral("Two edited"));

    // The mode is Items by now, so this types into the item's name field.
    typeName(*view, QStringLiteral("Ring edited"));
    // Another view writes the same item meanwhile.
    Record changed = stored(Tables::items, QStringLiteral("i1"));
    // The other write touches effect and the pending edit touches name. Different fields do not
    // conflict, so both values are expected in the record at the end.
    changed["effect"] = "glows";
    ASSERT_TRUE(m_db.put(Tables::items, changed).ok());
    // Runs the event loop so that news of the write can reach the session before the draft is
    // checked.
    QTest::qWait(50);
    EXPECT_EQ(textField(view->session()->selected()->draft(), "name"), QStringLiteral("Ring edited"));
    ASSERT_TRUE(view->leave());
    const Record item = stored(Tables::items, QStringLiteral("i1"));
    EXPECT_EQ(textField(item, "name"), QStringLiteral("Ring edited"));
    EXPECT_EQ(textField(item, "effect"), QStringLiteral("glows"));
}

// A full disk refuses the store: the selection, the mode and the view stay where the edit is.
TEST_F(AbilitiesViewTest, AnEditThatCannotBeStoredKeepsItsRecordInView)
{
    addAbility({{"id", "a1"}, {"name", "One"}});
    addAbility({{"id", "a2"}, {"name", "Two"}});
    addItem({{"id", "i1"}});
    auto view = open();
    // 524,288 characters, far more than the page limit set below leaves room for.
    const QString precious = QString(512 * 1024, QLatin1Char('x'));
    view->session()->edit([&](Record &ability) { ability["description"] = toUtf8(precious); });
    // SQLite refuses to grow the database past this many pages. At its default page size of 4,096
    // bytes, 60 pages hold 245,760 bytes, less than half the text. The edit is made before the
    // limit, as it stays in the draft until something stores it.
    sqlite3_exec(m_db.handle(), "PRAGMA max_page_count = 60", nullptr, nullptr, nullptr);

    // Four ways out of the record follow, and each must first store the edit: another selection,
    // another mode, a new item and leaving.
    EXPECT_FALSE(view->session()->select(QStringLiteral("a2")));
    EXPECT_FALSE(view->session()->setMode(LoreMode::Items));
    view->newButton(LoreMode::Items)->click();
    EXPECT_FALSE(view->leave());
    EXPECT_EQ(view->session()->selectedId(), QStringLiteral("a1"));
    EXPECT_EQ(view->session()->mode(), LoreMode::Abilities);
    EXPECT_EQ(view->modeChips()->current(), QStringLiteral("abilities"));
    // Still the seeded item alone: the New button created nothing once the pending edit was
    // refused.
    EXPECT_EQ(m_db.count(Tables::items), 1);
    EXPECT_EQ(textField(view->session()->selected()->draft(), "description"), precious);

    // With room again the same draft can be stored, which shows that the refusals did not drop it.
    sqlite3_exec(m_db.handle(), "PRAGMA max_page_count = 1073741823", nullptr, nullptr, nullptr);
    EXPECT_TRUE(view->leave());
    EXPECT_EQ(textField(stored(Tables::abilities, QStringLiteral("a1")), "description"), precious);
}

// The same field changed by another writer: the typed name is kept aside for the author, not lost.
TEST_F(AbilitiesViewTest, AnEditThatMeetsAnotherWriteIsKeptAside)
{
    addAbility({{"id", "a1"}, {"name", "One"}});
    auto view = open();
    typeName(*view, QStringLiteral("Mine"));
    // Written after the typing and before the save, so the save meets a name that is no longer the
    // one the edit started from.
    Record changed = stored(Tables::abilities, QStringLiteral("a1"));
    changed["name"] = "Theirs";
    ASSERT_TRUE(m_db.put(Tables::abilities, changed).ok());
    view->editor(LoreMode::Abilities)->saveButton()->click();

    // On the same field the value already stored stays, and the typed one moves to the bar.
    EXPECT_EQ(textField(stored(Tables::abilities, QStringLiteral("a1")), "name"), QStringLiteral("Theirs"));
    auto *bar = view->findChild<KeptAsideBar *>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(waitFor([&] { return bar->isVisible(); }));
    bar->restoreButton()->click();
    // Restoring brings the typed name back into the editor; this second save then writes it over
    // the other one.
    view->editor(LoreMode::Abilities)->saveButton()->click();
    EXPECT_EQ(textField(stored(Tables::abilities, QStringLiteral("a1")), "name"), QStringLiteral("Mine"));
}

TEST_F(AbilitiesViewTest, DeleteAsksNothingSelectsTheFirstAndOffersUndo)
{
    addAbility({{"id", "a1"}, {"name", "One"}});
    addAbility({{"id", "a2"}, {"name", "Two"}});
    addAbility({{"id", "a3"}, {"name", "Three"}});
    auto view = open();
    // The middle row is chosen so that selecting the first afterwards can be told from staying at
    // the same place.
    view->list()->setCurrentIndex(view->rows()->index(1)); // the author picks the second row
    ASSERT_EQ(view->session()->selectedId(), QStringLiteral("a2"));
    quint64 undoId = 0;
    // The toast's id is what runAction() needs to press its button. It starts at 0, so a toast
    // that did not come is noticed before the undo.
    QObject::connect(&m_toasts, &ToastCenter::actionToastRequested,
                     [&](const QString &, ToastKind, int, const QString &, quint64 id) { undoId = id; });
    view->editor(LoreMode::Abilities)->deleteButton()->click();

    // The record is gone as soon as the click returns, with no question answered in between.
    EXPECT_FALSE(m_db.get(Tables::abilities, QStringLiteral("a2")));
    EXPECT_EQ(view->session()->selectedId(), QStringLiteral("a1"));
    ASSERT_NE(undoId, 0u);
    m_toasts.runAction(undoId);
    EXPECT_TRUE(m_db.get(Tables::abilities, QStringLiteral("a2")));
    EXPECT_EQ(m_db.count(Tables::abilities), 3);
}

TEST_F(AbilitiesViewTest, NewRecordsTakeTheModesDefaultsAndAreSelected)
{
    auto view = open();
    EXPECT_EQ(view->noSelection()->title(),
              QStringLiteral("Choose an ability from the left, or create a new one."));
    // The other mode's New button also switches the mode and its chip before the record is
    // selected.
    view->newButton(LoreMode::Items)->click();
    EXPECT_EQ(view->session()->mode(), LoreMode::Items);
    EXPECT_EQ(view->modeChips()->current(), QStringLiteral("items"));
    const Record item = stored(Tables::items, view->session()->selectedId());
    EXPECT_EQ(textField(item, "bookId"), m_bookId);
    EXPECT_EQ(textField(item, "type"), QStringLiteral("weapon"));
    EXPECT_EQ(textField(item, "status"), QStringLiteral("owned"));
    EXPECT_TRUE(item["ownerCharacterId"].is_null());

    view->newButton(LoreMode::Abilities)->click();
    EXPECT_EQ(view->session()->mode(), LoreMode::Abilities);
    const Record ability = stored(Tables::abilities, view->session()->selectedId());
    EXPECT_EQ(textField(ability, "type"), QStringLiteral("attack"));
    // A new ability starts with an array here, not null, so the list is there for the chapter
    // chips to edit.
    EXPECT_TRUE(ability["otherChapterIds"].is_array());
}

TEST_F(AbilitiesViewTest, WithoutABookTheViewSaysWhereToPickOne)
{
    // Cleared before open(), so the view starts without a book.
    m_currentBook.setId(std::nullopt);
    auto view = open();
    EXPECT_EQ(view->noBookState()->title(),
              QStringLiteral("Pick a book in Library before managing abilities and items."));
}

} // namespace
} // namespace tessaly::test
