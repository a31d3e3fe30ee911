/*
 * Opens the real world-building view on a test book, works it through its buttons, chips, pickers
 * and key strokes, and checks both what the widgets show and what the database holds afterwards.
 * Records go into the store before the view is opened, so it finds them when it is entered. A
 * change then travels from a widget to the view's session and on to the stored entry, which the
 * tests read back by id instead of trusting the widget. The last test differs: it writes pictures
 * and PDFs to a folder, and is skipped unless the environment names one.
 */
#include "worldfixture.h"

#include "app/i18n.h"
#include "app/ui/chipgroup.h"
#include "app/ui/choicecombo.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/confirmdestructive.h"
#include "app/ui/emptystate.h"
#include "app/ui/linkchecklist.h"
#include "app/ui/theme.h"
#include "app/workingcopy.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/tablenames.h"
#include "storybible/ui/timelinestrip.h"
#include "storybible/ui/worldbuildingview.h"
#include "storybible/ui/worldentryeditor.h"
#include "storybible/ui/worldentrylist.h"
#include "storybible/ui/worldkindfields.h"
#include "storybible/ui/worldkindpanel.h"
#include "storybible/ui/worldpicker.h"
#include "storybible/worlddocument.h"
#include "storybible/worldsession.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>

namespace tessaly::test {
namespace {

// Makes the book current before a view exists. open() enters the view with just "world" and an
// empty second part, so no book id reaches it by that way.
class WorldBuildingViewTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        m_currentBook.setId(m_bookId);
    }
    // The view has to be shown, because isVisible() is false for a child whose window is hidden
    // and several tests ask for it. The fixed size also matters to the timeline test, which needs
    // a strip wider than its place. The caller owns the view, so it closes when the test ends.
    std::unique_ptr<WorldBuildingView> open()
    {
        auto view = std::make_unique<WorldBuildingView>(*m_workspace);
        view->resize(1180, 760);
        view->show();
        view->enter({QStringLiteral("world"), {}});
        return view;
    }
    // Clicks the button instead of setting the session's filter, so that the panel, the list and
    // the editor change along the path a user takes.
    static void chooseKind(WorldBuildingView &view, const QString &kind)
    {
        view.kindPanel()->kindButton(kind)->click();
    }
};

TEST_F(WorldBuildingViewTest, AnEmptyBookShowsZeroCountsNoneYetAndTheFirstEntryText)
{
    auto view = open();
    for (const char *kind : {"location", "timeline", "faction", "custom"})
        EXPECT_TRUE(view->kindPanel()->kindButton(kind)->text().endsWith(QStringLiteral("(0)"))) << kind;
    // No kind was chosen yet, so this also fixes that the view starts on locations. The button's
    // label follows the kind viewed, which the click on factions below confirms.
    EXPECT_EQ(view->kindPanel()->addButton()->text(), QStringLiteral("Add Locations"));
    EXPECT_TRUE(view->kindPanel()->categoryDeleteButtons().isEmpty());
    EXPECT_TRUE(view->entryList()->emptyText()->isVisible());
    EXPECT_EQ(view->entryList()->emptyText()->text(),
              QStringLiteral("Create your first world entry to start mapping the setting."));
    EXPECT_TRUE(view->emptyEditor()->isVisible());
    chooseKind(*view, QStringLiteral("faction"));
    EXPECT_EQ(view->kindPanel()->addButton()->text(), QStringLiteral("Add Factions / Organizations"));
}

// The clock is set by hand so that the order of the list is known: Second was changed at 10:00 and
// starts above First from 9:00. Once the typed name is stored at 11:00, First has the newest
// change and moves to row 0.
TEST_F(WorldBuildingViewTest, TypingIsStoredOnceAfterAPauseAndTheListMovesOnlyThen)
{
    setNow(QStringLiteral("2026-03-05T09:00:00.000Z"));
    const QString first = addEntry("location", {{"name", "First"}});
    setNow(QStringLiteral("2026-03-05T10:00:00.000Z"));
    const QString second = addEntry("location", {{"name", "Second"}});
    auto view = open();
    // A pause of 30 ms keeps the wait short, yet leaves room for the checks made right after
    // typing, which need the edit to be still pending.
    view->session()->setSaveRule(SaveRule::afterQuiet(std::chrono::milliseconds(30)));
    ASSERT_TRUE(view->session()->select(first));
    // Counted after the selection, so that reads caused by opening and selecting do not enter the
    // comparison at the end.
    const int writesBefore = view->session()->query()->runCount();
    setNow(QStringLiteral("2026-03-05T11:00:00.000Z"));
    CommittedLineEdit *name = view->editor()->nameField();
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Harbour"));
    // While the edit is pending neither the store nor the order of the list may change; otherwise
    // rows would jump under the user at every key.
    EXPECT_EQ(textField(stored(Tables::worldEntries, first), "name"), QStringLiteral("First"));
    EXPECT_EQ(view->entryList()->list()->item(0)->data(Qt::UserRole).toString(), second);
    ASSERT_TRUE(waitForValue([&] { return textField(stored(Tables::worldEntries, first), "name"); },
                             QStringLiteral("Harbour")));
    EXPECT_EQ(view->entryList()->list()->item(0)->data(Qt::UserRole).toString(), first);
    // Storing refreshes the list, and that must not reset the field or take the focus from
    // somebody who is still typing.
    EXPECT_EQ(name->text(), QStringLiteral("Harbour"));
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(view->session()->query()->runCount(), writesBefore); // its own write read nothing again
}

TEST_F(WorldBuildingViewTest, APendingEditIsStoredWhenTheViewIsLeft)
{
    const QString entry = addEntry("location", {{"name", "Before"}});
    auto view = open();
    CommittedLineEdit *name = view->editor()->nameField();
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("After"));
    // Shows that the edit was still pending, so the stored name below can be credited to leave()
    // and not to an earlier timed store.
    EXPECT_EQ(textField(stored(Tables::worldEntries, entry), "name"), QStringLiteral("Before"));
    ASSERT_TRUE(view->leave());
    EXPECT_EQ(textField(stored(Tables::worldEntries, entry), "name"), QStringLiteral("After"));
}

TEST_F(WorldBuildingViewTest, KindChipsMoveTheEntryButKeepItInTheEditorWithItsFields)
{
    const QString entry = addEntry("location", {{"name", "Vale"}, {"locationType", "secret-realm"}});
    auto view = open();
    ASSERT_TRUE(view->session()->select(entry));
    WorldKindFields *fields = view->editor()->kindFields();
    EXPECT_TRUE(fields->panel("location")->isVisible());
    // The chips are reached by position: index 2 is faction and index 0 is location. A change in
    // the order of the kinds breaks this test.
    auto *factionChip = view->editor()->kindChips()->findChildren<QAbstractButton *>().at(2);
    factionChip->click();
    EXPECT_EQ(textField(stored(Tables::worldEntries, entry), "kind"), QStringLiteral("faction"));
    EXPECT_EQ(view->session()->shownId(), entry);
    // The list still views locations, so it is empty once its one entry became a faction. The
    // editor goes by the selection instead and keeps showing the entry.
    EXPECT_EQ(view->entryList()->list()->count(), 0);
    EXPECT_TRUE(fields->panel("faction")->isVisible());
    EXPECT_FALSE(fields->panel("location")->isVisible());
    // Going back to location proves that the type chosen earlier was kept in the record while the
    // entry was a faction, and that the field shows it again.
    view->editor()->kindChips()->findChildren<QAbstractButton *>().at(0)->click();
    EXPECT_EQ(textField(stored(Tables::worldEntries, entry), "locationType"), QStringLiteral("secret-realm"));
    EXPECT_EQ(fields->locationType()->currentText(), QStringLiteral("Secret realm"));
}

TEST_F(WorldBuildingViewTest, PickersStoreInPickerOrderAndOfferTheRightChoices)
{
    const QString named = m_build.character(m_bookId, {{"name", "An"}});
    // Whether the unnamed character comes first or second depends on its generated id. The
    // expectations below are therefore built from the smaller and the larger id instead of from
    // the order of creation.
    const QString untitled = m_build.character(m_bookId, {{"name", ""}});
    // Characters are offered in id order: first, then second.
    const QString first = std::min(named, untitled);
    const QString second = std::max(named, untitled);
    m_build.chapter(m_bookId, {{"title", "Opening"}, {"sortOrder", 0}});
    m_build.chapter(m_bookId, {{"title", ""}, {"sortOrder", 1}});
    const QString sect = addEntry("faction", {{"name", "Sect"}});
    const QString other = addEntry("faction", {{"name", "Clan"}});
    addEntry("location", {{"name", "Town"}});
    auto view = open();
    chooseKind(*view, QStringLiteral("faction"));
    ASSERT_TRUE(view->session()->select(sect));
    // The characters reach the picker some time after the entry is selected, so the rows may be
    // used only once both are there.
    ASSERT_TRUE(
        waitFor([&] { return view->editor()->picker("memberCharacterIds")->list()->list()->count() == 2; }));
    QListWidget *members = view->editor()->picker("memberCharacterIds")->list()->list();
    // Finds a row by the id kept in its user data, as the position of a character differs from run
    // to run. The result is null when no row has the id.
    const auto rowOf = [](QListWidget *list, const QString &id) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == id)
                return list->item(i);
        return static_cast<QListWidgetItem *>(nullptr);
    };
    EXPECT_EQ(rowOf(members, untitled)->text(), QStringLiteral("Untitled character"));
    // Checked second first: stored in the picker's order, and members join the linked characters.
    rowOf(members, second)->setCheckState(Qt::Checked);
    rowOf(members, first)->setCheckState(Qt::Checked);
    // The two lists differ on purpose. Members are stored in the order of the rows, first then
    // second, whatever was checked earlier. A linked character is appended at the moment it joins,
    // so there second comes before first.
    EXPECT_EQ(textListField(stored(Tables::worldEntries, sect), "memberCharacterIds"),
              (QStringList{first, second}));
    EXPECT_EQ(textListField(stored(Tables::worldEntries, sect), "linkedCharacterIds"),
              (QStringList{second, first}));
    // The closed picker names what is chosen, in its order.
    EXPECT_EQ(view->editor()->picker("linkedCharacterIds")->summary()->text(),
              named == first ? QStringLiteral("An、Untitled character")
                             : QStringLiteral("Untitled character、An"));
    EXPECT_EQ(rowOf(view->editor()->picker("linkedCharacterIds")->list()->list(), named)->checkState(),
              Qt::Checked);
    QListWidget *factions = view->editor()->picker("relatedFactionIds")->list()->list();
    // There are two factions, Sect and Clan, but an entry is not offered as its own relation,
    // which leaves Clan.
    ASSERT_EQ(factions->count(), 1);
    EXPECT_EQ(factions->item(0)->data(Qt::UserRole).toString(), other);
    // Linked entries may be of another kind: Clan and Town are offered, and the entry itself is
    // again left out.
    EXPECT_EQ(view->editor()->picker("linkedEntryIds")->list()->list()->count(), 2);
    QListWidget *appears = view->editor()->picker("appearsInChapterIds")->list()->list();
    QListWidget *linked = view->editor()->picker("linkedChapterIds")->list()->list();
    ASSERT_EQ(appears->count(), 2);
    // The same untitled chapter is named differently by the two pickers: one adds its place in the
    // book, 2 for the sort order 1, the other does not.
    EXPECT_EQ(appears->item(1)->text(), QStringLiteral("Untitled chapter 2"));
    EXPECT_EQ(linked->item(1)->text(), QStringLiteral("Untitled chapter"));
}

TEST_F(WorldBuildingViewTest, DeletingAsksWithTheNameAndTheLastCategoryEntryTakesTheCategory)
{
    const QString relic = addEntry("custom", {{"name", "Jade Seal"}, {"customCategory", "Relics"}});
    auto view = open();
    chooseKind(*view, QStringLiteral("custom"));
    ASSERT_EQ(view->kindPanel()->categoryDeleteButtons().size(), 1);
    QStringList asked;
    {
        // Answers no in place of the dialog and notes the title asked. The inner block ends its
        // life before the answer yes is installed further down.
        const DestructiveAnswer no([&](const DestructiveQuestion &question) {
            asked.append(question.title);
            return false;
        });
        view->confirmDelete(relic);
        view->kindPanel()->categoryDeleteButtons().front()->click();
    }
    // Both ways of deleting have to ask, and in this order: the entry by its name, the category
    // with the general text. The entry must survive both refusals.
    EXPECT_EQ(asked,
              (QStringList{QStringLiteral("Delete \"Jade Seal\"?"), QStringLiteral("Delete this entry?")}));
    EXPECT_TRUE(m_db.get(Tables::worldEntries, relic));
    const DestructiveAnswer yes([](const DestructiveQuestion &) { return true; });
    view->editor()->deleteButton()->click();
    EXPECT_FALSE(m_db.get(Tables::worldEntries, relic));
    // A category exists only through its entries, so its delete button goes with the last of them
    // and nothing else has to be removed.
    EXPECT_TRUE(view->kindPanel()->categoryDeleteButtons().isEmpty());
}

TEST_F(WorldBuildingViewTest, AnAddedImageShowsWithZoom)
{
    addEntry("location", {{"name", "Harbour"}});
    auto view = open();
    EXPECT_FALSE(view->editor()->zoomButton()->isVisible());
    // The picture is taken in after addImageFrom() has returned. The spy is set up before the
    // call, so the signal cannot be missed, and nothing about the image is checked until it came.
    QSignalSpy added(view.get(), &WorldBuildingView::imageAdded);
    view->addImageFrom(pictureFile("harbour.png", 1600, Qt::darkCyan));
    ASSERT_TRUE(added.wait());
    EXPECT_TRUE(view->editor()->zoomButton()->isVisible());
    EXPECT_FALSE(view->editor()->imageLabel()->pixmap().isNull());
}

TEST_F(WorldBuildingViewTest, TheTimelineStripScrollsSidewaysWhenWiderThanItsPlace)
{
    // Twelve boxes are more than the strip can show at the view's width, so its scroll bar gets a
    // range above 0. The dates sort as text: Year 1, Year 10, Year 11, Year 12, Year 2 and so on,
    // which puts Year 10 second.
    for (int year = 1; year <= 12; ++year)
        addEntry("timeline", {{"timelineDate", "Year " + std::to_string(year)}, {"eventTitle", "Event"}});
    auto view = open();
    chooseKind(*view, QStringLiteral("timeline"));
    TimelineStrip *strip = view->editor()->kindFields()->timeline();
    ASSERT_EQ(strip->boxes().size(), 12u);
    EXPECT_EQ(strip->boxes().front().small, QStringLiteral("Year 1"));
    EXPECT_EQ(strip->boxes().at(1).small, QStringLiteral("Year 10"));
    EXPECT_GT(strip->horizontalScrollBar()->maximum(), 0);
}

// Screenshots of each kind and of the strip, when TESSALY_SCREENS names a folder.
TEST_F(WorldBuildingViewTest, Screens)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSALY_SCREENS not set";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString hero = m_build.character(m_bookId, {{"name", "林風"}});
    m_build.chapter(m_bookId, {{"title", "初入青雲"}, {"sortOrder", 0}});
    const QString city =
        addEntry("location", {{"name", "青雲城"},
                              {"locationType", "city"},
                              {"tags", Record::array({"Sword", "北境"})},
                              {"description", "<p>建在雲海之上的城池，<strong>劍修</strong>雲集。</p>"},
                              {"notableCharacterIds", Record::array({toUtf8(hero)})},
                              {"linkedCharacterIds", Record::array({toUtf8(hero)})}});
    addEntry("location", {{"name", "幽冥秘境"}, {"locationType", "secret-realm"}});
    // Out of order and with different numbers of digits, so the pictures show how the strip sorts.
    // The variable event ends up with the id of the last one stored, Year 7, and that entry is
    // opened for the timeline pictures.
    const char *years[] = {"Year 1", "Year 9", "Year 10", "Year 120", "Year 33", "Year 7"};
    QString event;
    for (const char *year : years)
        event = addEntry("timeline", {{"name", std::string("Battle of ") + year},
                                      {"timelineDate", year},
                                      {"timelineEra", "Dawn"},
                                      {"eventTitle", std::string("War ") + year}});
    const QString sect =
        addEntry("faction", {{"name", "天劍宗"}, {"factionType", "Sect"}, {"factionAlignment", "orthodox"}});
    const QString relic =
        addEntry("custom", {{"name", "玄天印"},
                            {"customCategory", "Relics"},
                            {"description", "<p>Seal &amp; key of the <em>old</em> sect.</p>"}});
    const QString picture = pictureFile("city.png", 640, Qt::darkCyan);
    for (const auto &[language, dark] :
         {std::pair{QStringLiteral("en"), false}, std::pair{QStringLiteral("zh-CN"), true},
          std::pair{QStringLiteral("zh-TW"), false}}) {
        // Style, font, language and colours are set before the view is opened, so that its widgets
        // are built with them.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QFont font = QApplication::font();
        font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
        QApplication::setFont(font);
        I18n::instance().setLanguage(language);
        QApplication::setPalette(Theme::applicationPalette(dark, QString()));
        qApp->setStyleSheet(Theme::styleSheet(dark, QString()));
        auto view = open();
        // Lets the view paint its own background, so the saved picture has the palette's colour
        // behind the widgets.
        view->setAutoFillBackground(true);
        // The picture is added once, in the first round. It is stored with the city, so the rounds
        // for the other languages find it in the database.
        if (language == QLatin1String("en")) {
            QSignalSpy added(view.get(), &WorldBuildingView::imageAdded);
            ASSERT_TRUE(view->session()->select(city));
            view->addImageFrom(picture);
            ASSERT_TRUE(added.wait());
        }
        for (const auto &[kind, id] :
             {std::pair{QStringLiteral("location"), city}, std::pair{QStringLiteral("timeline"), event},
              std::pair{QStringLiteral("faction"), sect}, std::pair{QStringLiteral("custom"), relic}}) {
            chooseKind(*view, kind);
            if (!id.isEmpty())
                view->session()->select(id);
            // Runs the event loop for a moment, so that layout and late loading are done before
            // the picture is taken.
            QTest::qWait(50);
            EXPECT_TRUE(view->grab().save(QStringLiteral("%1/world-%2-%3.png").arg(folder, language, kind)));
            EXPECT_TRUE(view->editor()->grab().save(
                QStringLiteral("%1/world-%2-%3-editor.png").arg(folder, language, kind)));
        }
        const std::optional<WorldDocumentSources> sources = WorldDocumentSources::read(m_db, m_bookId);
        ASSERT_TRUE(sources.has_value());
        EXPECT_TRUE(saveDocumentPdf(QStringLiteral("%1/world-%2.pdf").arg(folder, language),
                                    worldDocument(*sources, language))
                        .ok);
        view->leave();
    }
    // Palette and style sheet belong to the application, not to the view, and would otherwise
    // colour the tests that follow in the same process.
    QApplication::setPalette(QApplication::style()->standardPalette());
    qApp->setStyleSheet(QString());
}

} // namespace
} // namespace tessaly::test
