/*
 * Exercises the references view as a user would, with typing, clicks and keys, against a real
 * database and a fake reader. A test stores notes, chooses the current book, calls open() and then
 * compares the visible cards, chips and labels. Since the view refreshes after database changes
 * rather than during them, list checks after a change wait for the expected value. Page reads end
 * when the test hands the fake reader an answer.
 */
#include "fakereferencereader.h"
#include "testsupport.h"

#include "app/i18n.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/emptystate.h"
#include "app/ui/filterbar.h"
#include "app/ui/linkchecklist.h"
#include "app/ui/theme.h"
#include "reference/ui/referencecard.h"
#include "reference/ui/referenceentrypanel.h"
#include "reference/ui/referenceimportpanel.h"
#include "reference/ui/referencetagpicker.h"
#include "reference/ui/referencevaultsection.h"
#include "store/database.h"
#include "store/tablenames.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace tessaly::test {
namespace {

class ReferenceVaultSectionTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // The application font is global, so it is saved here and put back in TearDown. The
        // replacement families cover Chinese text in the pictures written by grab().
        m_font = QApplication::font();
        QFont font = m_font;
        font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
        QApplication::setFont(font);
        m_book = m_build.book({{"title", "Azure"}});
        m_otherBook = m_build.book({{"title", "Other"}});
        // Toasts with an action use a separate signal. Their text is recorded as text|action, and
        // the id is kept so that a test can run the action later.
        QObject::connect(&m_toasts, &ToastCenter::actionToastRequested,
                         [this](const QString &text, ToastKind, int, const QString &action, quint64 id) {
                             m_toastTexts.append(text + QLatin1Char('|') + action);
                             m_lastAction = id;
                         });
    }
    void TearDown() override
    {
        // The section works on the base's workspace and on m_reader, so it is destroyed while both
        // still exist.
        m_section.reset();
        QApplication::setFont(m_font);
        ViewTest::TearDown();
    }

    // Stores a note that counts as a reference. The tag is filled in only when the test gives no
    // tags; a test that lists its own must include ai-reference itself.
    QString reference(const QString &bookId, const Record &fields)
    {
        Record all = fields;
        if (!all.contains("tags"))
            all["tags"] = Record::array({"ai-reference"});
        return m_build.note(bookId, all);
    }
    // Called after the records and usually the current book are set, so the first list is complete
    // without waiting.
    void open()
    {
        m_section = std::make_unique<ReferenceVaultSection>(*m_workspace, m_reader);
        m_section->resize(720, 900);
        m_section->show();
    }
    // Looked up anew on every call, because a rebuilt list may hold different card objects.
    QList<ReferenceCard *> cards() const { return m_section->findChildren<ReferenceCard *>(); }
    QStringList cardTitles() const
    {
        QStringList titles;
        // Hidden cards are skipped, so the result is what the user sees. isHidden() asks about the
        // card itself, so it still works while the whole section is hidden.
        for (ReferenceCard *card : cards())
            if (!card->isHidden())
                titles.append(card->findChild<QLabel *>(QStringLiteral("referenceTitle"))->text());
        return titles;
    }
    QStringList chipLabels() const
    {
        QStringList labels;
        for (QPushButton *chip : m_section->filterBar()->chips()->findChildren<QPushButton *>())
            labels.append(chip->text());
        return labels;
    }
    QString count() const { return m_section->findChild<QLabel *>(QStringLiteral("referenceCount"))->text(); }
    // Visibility is taken relative to the section, so the answer does not depend on whether the
    // window itself is on screen.
    bool emptyShown() const { return m_section->findChild<EmptyState *>()->isVisibleTo(m_section.get()); }
    // Writes a PNG of the section in the frame's light look when TESSALY_SCREENSHOTS names a folder.
    void grab(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("TESSALY_SCREENSHOTS");
        // Ordinary runs end here, because the variable is unset and reads as empty.
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return;
        QWidget page;
        page.setPalette(Theme::applicationPalette(false, {}));
        page.setAutoFillBackground(true);
        page.setStyleSheet(Theme::styleSheet(false, {}));
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(24, 20, 24, 20);
        QWidget *parent = m_section->parentWidget();
        // Adding the section to the layout makes page its parent. The page lives on the stack and
        // would delete its children, so the section must be handed back before this function
        // returns, or m_section would delete it a second time.
        layout->addWidget(m_section.get());
        page.resize(760, page.sizeHint().height());
        page.show();
        // Delivers layout and style events that are still queued, so the picture shows the final
        // arrangement.
        QCoreApplication::sendPostedEvents();
        page.grab().save(folder + QLatin1Char('/') + name);
        m_section->setParent(parent);
        // Changing a widget's parent hides it, so it has to be shown again for the checks that
        // follow.
        m_section->show();
    }

    QFont m_font;
    QString m_book;
    QString m_otherBook;
    // The id of the latest toast that offered an action, which a test passes to runAction().
    quint64 m_lastAction = 0;
    FakeReferenceReader m_reader;
    std::unique_ptr<ReferenceVaultSection> m_section;
};

TEST_F(ReferenceVaultSectionTest, ListsTheBooksAndTheGlobalReferencesWithCountedChips)
{
    // This one is pinned and a day older than the next, yet expected first, so the order cannot
    // come from the date alone. It has four tags besides ai-reference, one more than a card shows.
    reference(m_book,
              {{"title", "Sect rules"},
               {"content", "Disciples of the Azure Cloud sect may not duel within the mountain gate."},
               {"tags", Record::array({"ai-reference", "faction", "magic", "Baidu Baike", "wiki"})},
               {"pinned", true},
               {"updatedAt", "2026-01-02T00:00:00.000Z"}});
    // An empty book id makes the reference global: it is listed with any current book and also
    // without one.
    reference({}, {{"title", "Dynasty timeline"},
                   {"content", "The Qin fell in 206 BC."},
                   {"tags", Record::array({"ai-reference", "history"})},
                   {"sourceUrl", "https://www.youtube.com/watch?v=abc"},
                   {"sourceName", "YouTube"},
                   {"updatedAt", "2026-01-03T00:00:00.000Z"}});
    // Neither of these two may appear: the first belongs to another book, and the second lacks the
    // reference tag.
    reference(m_otherBook, {{"title", "Another book's"}});
    m_build.note(m_book, {{"title", "Plain note"}});
    m_currentBook.setId(m_book);
    open();

    EXPECT_EQ(cardTitles(), (QStringList{"Sect rules", "Dynasty timeline"}));
    EXPECT_EQ(count(), QStringLiteral("2 entries"));
    // The first chip counts references and the others count carriers, so Sect rules adds one to
    // both Faction and Magic System. Presets without carriers keep their chip with a 0.
    EXPECT_EQ(chipLabels(), (QStringList{"All 2", "Faction 1", "History 1", "Magic System 1",
                                         "Character Ref 0", "Geography 0", "Culture 0", "Other 0"}));
    // At most three tags, presets by their label.
    QStringList shownTags;
    // A card has several labels, and the style role tells the tag chips from the title, text and
    // source. The fourth tag, wiki, must be missing.
    for (QLabel *label : cards().first()->findChildren<QLabel *>())
        if (label->property("styleRole").toString() == QLatin1String("chip"))
            shownTags.append(label->text());
    EXPECT_EQ(shownTags, (QStringList{"Faction", "Magic System", "Baidu Baike"}));
    auto *link = cards().last()->findChild<QLabel *>(QStringLiteral("referenceSource"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->property("styleRole").toString(), QStringLiteral("videoLink"));
    // The label holds rich text, so the address is found in the link's href and not as the visible
    // text.
    EXPECT_TRUE(link->text().contains(QStringLiteral("href=\"https://www.youtube.com/watch?v=abc\"")));
    grab(QStringLiteral("references-en.png"));

    // Without a book only the global ones are left.
    m_currentBook.setId(std::nullopt);
    EXPECT_TRUE(waitForValue([this] { return cardTitles(); }, QStringList{"Dynasty timeline"}));
}

TEST_F(ReferenceVaultSectionTest, SearchAndChipNarrowTheListButNotTheCounts)
{
    reference(m_book, {{"title", "Sect rules"},
                       {"content", "Azure Cloud"},
                       {"tags", Record::array({"ai-reference", "faction"})}});
    reference(m_book, {{"title", "Rivers"},
                       {"content", "Nine rivers"},
                       {"tags", Record::array({"ai-reference", "geography"})}});
    m_currentBook.setId(m_book);
    open();

    // Case and outer spaces are ignored: the text is compared as cloud and finds the content Azure
    // Cloud.
    m_section->filterBar()->searchField()->setText(QStringLiteral("  CLOUD "));
    EXPECT_TRUE(waitForValue([this] { return cardTitles(); }, QStringList{"Sect rules"}));
    EXPECT_EQ(count(), QStringLiteral("1 entries"));
    // The entry count follows the filter and drops to 1, while the chips go on counting both
    // references.
    EXPECT_EQ(chipLabels().first(), QStringLiteral("All 2"));

    m_section->filterBar()->searchField()->setText({});
    // Position 5 is Geography, after All, Faction, History, Magic System and Character Ref. A
    // change in the preset order moves it.
    QPushButton *geography = m_section->filterBar()->chips()->findChildren<QPushButton *>().at(5);
    QTest::mouseClick(geography, Qt::LeftButton);
    EXPECT_TRUE(waitForValue([this] { return cardTitles(); }, QStringList{"Rivers"}));

    // The chips are looked up again because the click before may have rebuilt them. No reference
    // carries the culture tag, so this filter leaves the list empty.
    QPushButton *culture = m_section->filterBar()->chips()->findChildren<QPushButton *>().at(6);
    QTest::mouseClick(culture, Qt::LeftButton);
    EXPECT_TRUE(waitFor([this] { return emptyShown(); }));
    EXPECT_EQ(m_section->findChild<EmptyState *>()->title(), QStringLiteral("No references yet"));
}

TEST_F(ReferenceVaultSectionTest, CardsExpandToTheWholeContentAndStayExpandedThroughChanges)
{
    // With 154 characters the text is longer than the preview of 120, so the short and the full
    // form differ.
    const QString content = QString(150, QLatin1Char('x')) + QStringLiteral(" end");
    reference(m_book, {{"title", ""}, {"content", toUtf8(content)}});
    m_currentBook.setId(m_book);
    open();
    ReferenceCard *card = cards().first();
    // Fetches the first card each time it is called, so it stays valid after the list has been
    // rebuilt and the old card is gone.
    auto text = [this] {
        return cards().first()->findChild<QLabel *>(QStringLiteral("referenceText"))->text();
    };
    // The note is stored with an empty title; the replacement text exists only on the card.
    EXPECT_EQ(cardTitles(), QStringList{"Untitled reference"});
    EXPECT_EQ(text(), content.left(120));
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(text(), content);

    // Another reference arriving rebuilds the list; the open card stays open.
    reference(m_book, {{"title", "New"}, {"updatedAt", "2000-01-01T00:00:00.000Z"}});
    // The new note's date in 2000 sorts it last, so the first card is still the expanded one when
    // the text is compared.
    EXPECT_TRUE(waitForValue([this] { return cards().size(); }, qsizetype(2)));
    EXPECT_EQ(text(), content);
    cards().first()->setFocus();
    // The keyboard does the same as a click, here closing the card again. The card needs the focus
    // for the key to reach it.
    QTest::keyClick(cards().first(), Qt::Key_Space);
    EXPECT_EQ(text(), content.left(120));
}

TEST_F(ReferenceVaultSectionTest, DeleteRemovesAtOnceAndUndoPutsItBack)
{
    const QString id = reference(m_book, {{"title", "Sect rules"}, {"content", "Azure"}});
    m_currentBook.setId(m_book);
    open();
    QTest::mouseClick(cards().first()->findChild<QPushButton *>(QStringLiteral("referenceDelete")),
                      Qt::LeftButton);

    // The record is gone as soon as the click returns, with no question asked first; the list
    // follows a little later, which is why the empty state is waited for.
    EXPECT_FALSE(m_db.get(Tables::notes, id).has_value());
    EXPECT_EQ(m_toastTexts.value(m_toastTexts.size() - 1), QStringLiteral("Deleted|Undo"));
    EXPECT_TRUE(waitFor([this] { return emptyShown(); }));

    // Undo restores the note under its old id, so anything that refers to it stays valid.
    m_toasts.runAction(m_lastAction);
    ASSERT_TRUE(m_db.get(Tables::notes, id).has_value());
    EXPECT_TRUE(waitForValue([this] { return cardTitles(); }, QStringList{"Sect rules"}));
}

TEST_F(ReferenceVaultSectionTest, AHiddenSectionCatchesUpWhenShownAgain)
{
    m_currentBook.setId(m_book);
    open();
    m_section->hide();
    reference(m_book, {{"title", "Written while hidden"}, {"content", "x"}});
    m_build.chapter(m_book, {{"title", "Added while hidden"}});
    // Gives queued refreshes a chance to run. The list must still be empty, since a hidden section
    // puts off its updates until it is shown.
    QCoreApplication::processEvents();
    EXPECT_TRUE(cardTitles().isEmpty());
    m_section->show();
    EXPECT_TRUE(waitForValue([this] { return cardTitles(); }, QStringList{"Written while hidden"}));
    // The chapter list in the entry panel was put off as well and must catch up together with the
    // cards.
    EXPECT_EQ(m_section->entryPanel()->chapterLinks()->list()->count(), 1);
}

TEST_F(ReferenceVaultSectionTest, SourcesThatAreNotWebAddressesAreNotLinks)
{
    // An address that is not http or https is shown as plain text, so a click cannot open a local
    // file.
    reference(m_book, {{"title", "Odd"}, {"content", "x"}, {"sourceUrl", "file:///etc/passwd"}});
    // The markup stands in both the address and the name, because each goes into the label's rich
    // text. The old date puts this card last.
    reference(m_book, {{"title", "Marked up"},
                       {"content", "x"},
                       {"sourceUrl", "https://a.example/?q=<b>\"x\""},
                       {"sourceName", "<b>bold</b>"},
                       {"updatedAt", "2000-01-01T00:00:00.000Z"}});
    m_currentBook.setId(m_book);
    open();
    auto *link = cards().first()->findChild<QLabel *>(QStringLiteral("referenceSource"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), QStringLiteral("file:///etc/passwd"));
    EXPECT_FALSE(link->text().contains(QStringLiteral("<a")));
    // Markup in a stored source stays text.
    const QString marked = cards().last()->findChild<QLabel *>(QStringLiteral("referenceSource"))->text();
    EXPECT_TRUE(marked.contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt;"))) << marked.toStdString();
    // The quotes inside the address must be escaped too, or the first one would end the href
    // early.
    EXPECT_TRUE(marked.contains(QStringLiteral("href=\"https://a.example/?q=&lt;b&gt;&quot;x&quot;\"")))
        << marked.toStdString();
}

TEST_F(ReferenceVaultSectionTest, FollowsTheLanguage)
{
    reference(m_book, {{"title", "宗門規矩"},
                       {"content", "青雲宗弟子不得於山門之內私鬥，違者廢去修為，逐出師門。"},
                       {"tags", Record::array({"ai-reference", "faction", "magic"})},
                       {"sourceUrl", "https://zh.wikipedia.org/wiki/x"},
                       {"sourceName", "維基百科"}});
    reference(m_book, {{"title", "朝代年表"},
                       {"content", "大秦亡於前二〇六年。"},
                       {"tags", Record::array({"ai-reference", "history"})}});
    m_currentBook.setId(m_book);
    // Set before open(), so the section is built in Chinese; the switch further down then tests a
    // change while it is open.
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    open();
    EXPECT_EQ(count(), QStringLiteral("2 筆"));
    EXPECT_EQ(chipLabels().first(), QStringLiteral("全部 2"));
    QTest::mouseClick(cards().first(), Qt::LeftButton);
    grab(QStringLiteral("references-zh-TW.png"));
    // Labels must change in place, without the section being opened again. This also leaves the
    // global language in English.
    I18n::instance().setLanguage(QStringLiteral("en"));
    EXPECT_TRUE(waitForValue([this] { return count(); }, QStringLiteral("2 entries")));
}

TEST_F(ReferenceVaultSectionTest, AReadAndSummarisedPageIsReviewedAndSaved)
{
    m_build.character(m_book, {{"name", "Lin Feng"}});
    m_build.chapter(m_book, {{"title", "The duel"}});
    // Has no title, to check the replacement text in the chapter list.
    m_build.chapter(m_book, {{"title", ""}});
    m_currentBook.setId(m_book);
    open();
    ReferenceImportPanel *import = m_section->importPanel();
    auto *kind = import->findChild<QLabel *>(QStringLiteral("referenceKind"));
    // With no address there is nothing to import, so the button is disabled and the kind label
    // stays hidden.
    EXPECT_FALSE(import->importButton()->isEnabled());
    EXPECT_FALSE(kind->isVisibleTo(import));
    // The short host is recognised as a video while typing, before anything is read.
    QTest::keyClicks(import->addressField(), QStringLiteral("https://youtu.be/abc"));
    EXPECT_EQ(kind->text(), QStringLiteral("YouTube"));
    import->addressField()->clear();
    QTest::keyClicks(import->addressField(), QStringLiteral("https://wiki.example/azure"));
    EXPECT_EQ(kind->text(), QStringLiteral("Webpage"));
    // In button text Qt takes a single & as a shortcut mark, so the doubled one displays as one
    // ampersand.
    EXPECT_EQ(import->importButton()->text(), QStringLiteral("Import && Summarize"));

    QTest::mouseClick(import->importButton(), Qt::LeftButton);
    // The click returns with the read still open, so the busy texts can be checked before the fake
    // reader answers.
    EXPECT_EQ(import->importButton()->text(), QStringLiteral("Reading..."));
    EXPECT_EQ(import->findChild<QLabel *>(QStringLiteral("referenceStage"))->text(),
              QStringLiteral("Reading page..."));
    ReferenceSource source;
    source.type = QStringLiteral("webpage");
    source.title = QStringLiteral("Azure Cloud Sect");
    source.content = QStringLiteral("Long page text.");
    source.sourceName = QStringLiteral("wiki.example");
    source.url = QStringLiteral("https://wiki.example/azure");
    m_reader.answerFetch({source, {}});
    // One suggested tag is a preset, which checks its button in the picker, and the other is free
    // text.
    m_reader.answerSummary(
        {QStringLiteral("The sect forbids duels inside its gate; the elders choose the inner "
                        "disciples once a year."),
         {QStringLiteral("faction"), QStringLiteral("Azure lore")},
         {}});
    ReferenceEntryPanel *entry = m_section->entryPanel();
    EXPECT_EQ(entry->titleField()->text(), QStringLiteral("Azure Cloud Sect"));
    EXPECT_TRUE(entry->contentField()->toPlainText().startsWith(QStringLiteral("The sect forbids")));
    EXPECT_TRUE(entry->findChild<QPushButton *>(QStringLiteral("presetTag.faction"))->isChecked());
    EXPECT_EQ(import->findChild<QLabel *>(QStringLiteral("referenceStage"))->text(),
              QStringLiteral("Done! Review and save."));
    EXPECT_TRUE(
        entry->findChild<QLabel *>(QStringLiteral("referenceSourceCard"))->text().contains(source.url));
    ASSERT_EQ(entry->characterLinks()->list()->count(), 1);
    // The number is the chapter's position in the book, and an empty title still gets one.
    EXPECT_EQ(entry->chapterLinks()->list()->item(0)->text(), QStringLiteral("1. The duel"));
    EXPECT_EQ(entry->chapterLinks()->list()->item(1)->text(), QStringLiteral("2. Untitled chapter"));
    // One of the two chapters is linked, so the saved note must hold exactly one chapter id.
    entry->chapterLinks()->list()->item(0)->setCheckState(Qt::Checked);
    grab(QStringLiteral("references-summarised-en.png"));

    // A tag of one's own, then saving.
    QTest::keyClicks(entry->tagPicker()->field(), QStringLiteral(" wiki "));
    QTest::keyClick(entry->tagPicker()->field(), Qt::Key_Return);
    QTest::mouseClick(entry->findChild<QPushButton *>(QStringLiteral("referenceSave")), Qt::LeftButton);
    const std::vector<Record> notes = m_db.all(Tables::notes);
    ASSERT_EQ(notes.size(), 1u);
    // The suggested tags keep their order, the typed one follows, and the source name closes the
    // list.
    EXPECT_EQ(textListField(notes[0], "tags"),
              (QStringList{"ai-reference", "faction", "Azure lore", "wiki", "wiki.example"}));
    EXPECT_EQ(textListField(notes[0], "linkedChapterIds").size(), 1);
    // Saving clears both panels, since they show the same form, but the offer to copy the note to
    // the ideas stays until it is answered.
    EXPECT_TRUE(entry->titleField()->text().isEmpty());
    EXPECT_TRUE(import->addressField()->text().isEmpty());
    EXPECT_TRUE(entry->findChild<QWidget *>(QStringLiteral("referenceIdeasOffer"))->isVisibleTo(entry));
    EXPECT_TRUE(waitForValue([this] { return cardTitles(); }, QStringList{"Azure Cloud Sect"}));
    QTest::mouseClick(entry->findChild<QPushButton *>(QStringLiteral("referenceIdeasSkip")), Qt::LeftButton);
    EXPECT_FALSE(entry->findChild<QWidget *>(QStringLiteral("referenceIdeasOffer"))->isVisibleTo(entry));
    // Skipping the offer writes nothing, so the reference remains the only note.
    EXPECT_EQ(m_db.all(Tables::notes).size(), 1u);
}

TEST_F(ReferenceVaultSectionTest, AFailedReadIsShownUnderTheAddress)
{
    open();
    ReferenceImportPanel *import = m_section->importPanel();
    QTest::keyClicks(import->addressField(), QStringLiteral("https://blocked.example"));
    // Return in the address field starts the import just as the button does.
    QTest::keyClick(import->addressField(), Qt::Key_Return);
    m_reader.answerFetch(ReferenceRead::failed(QStringLiteral("blocked")));
    auto *error = import->findChild<QLabel *>(QStringLiteral("referenceStageError"));
    EXPECT_TRUE(error->isVisibleTo(import));
    // The code blocked is turned into a sentence for the user; the code itself is not shown.
    EXPECT_EQ(error->text(), QStringLiteral("This site blocks reading. Copy content manually."));
    // The address is still in the field and nothing is running, so the user can try again.
    EXPECT_TRUE(import->importButton()->isEnabled());
    // Without a book there is nothing to link.
    EXPECT_FALSE(m_section->entryPanel()->characterLinks()->isVisibleTo(m_section.get()));
}

} // namespace
} // namespace tessaly::test
