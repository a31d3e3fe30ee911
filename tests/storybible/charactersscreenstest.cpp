/*
 * Shows the CharactersView in English and Traditional Chinese, checks that the list's filters are
 * wide enough for their texts, and saves pictures of the view. The folder comes from
 * screensFolder(): without one the two picture tests are skipped, while the width test still
 * measures and merely saves nothing. Each language sets its look before a new view is built, and
 * the plain look is put back at the end because style and palette belong to the whole application.
 */
#include "charactersviewfixture.h"
#include "screenlook.h"

#include "app/i18n.h"
#include "app/ui/theme.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "storybible/characterssession.h"
#include "storybible/characterwrites.h"
#include "storybible/ui/characterlistpanel.h"
#include "storybible/ui/charactersview.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

// Shown at the screenshots' size with the character selected.
void showWith(CharactersView &view, const QString &characterId)
{
    // Qt then paints the palette's background behind the view, which the grabbed picture shows.
    view.setAutoFillBackground(true);
    view.resize(1180, 760);
    view.show();
    view.enter({QStringLiteral("characters"), characterId});
}

// Stylesheet and palette would otherwise carry over to later tests in the same process.
void usePlainLook()
{
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QApplication::style()->standardPalette());
}

// In the view as wide as a 1,200 px window leaves it, the list's filters show their whole texts.
TEST_F(CharactersViewTest, TheListFiltersShowTheirWholeTexts)
{
    addCharacter("林風", {{"faction", "青雲門"}, {"role", "protagonist"}});
    const QString folder = screensFolder();
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh-TW")}) {
        SCOPED_TRACE(language.toStdString());
        // Before the view is built, so its texts and sizes come from this language and look.
        useLook(language);
        CharactersView view(*m_workspace, *m_ai);
        view.resize(950, 760);
        view.show();
        // Lets the layout settle; widths read straight after show() could be those from before it.
        QTest::qWait(100);
        // A placeholder 90 px wide, for example, calls for a field of at least 138 px.
        const auto *faction = view.findChild<QLineEdit *>(QStringLiteral("characterFactionFilter"));
        ASSERT_NE(faction, nullptr);
        // The placeholder beside the frame, its padding and the clear button.
        EXPECT_GE(faction->width(),
                  faction->fontMetrics().horizontalAdvance(faction->placeholderText()) + 48);
        // Searched from the field's parent, so a combo box elsewhere in the view is not measured
        // instead.
        const auto *role = faction->parentWidget()->findChild<QComboBox *>();
        ASSERT_NE(role, nullptr);
        EXPECT_GE(role->width(), role->sizeHint().width());
        if (!folder.isEmpty()) {
            EXPECT_TRUE(view.grab().save(
                QDir(folder).filePath(QStringLiteral("character-filters-%1.png").arg(language))));
        }
    }
    usePlainLook();
}

// Screenshots of the view with a small cast, for looking at; written only when TESSALY_SCREENS
// names a folder.
TEST_F(CharactersViewTest, ScreensInBothLanguages)
{
    const QString folder = screensFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSALY_SCREENS to a folder to write the screenshots";
    const QString lin = addCharacter("林風", {{"faction", "青雲門"}, {"role", "protagonist"}, {"age", "17"}});
    const QString mo = addCharacter("墨影", {{"faction", "Shadow Sect"}, {"role", "antagonist"}});
    addCharacter("Su Yao", {{"role", "supporting"}});
    addRelation(lin, mo, {"rival", "enemy"});
    addChapter("第一章 山門", "<p>林風踏入山門。</p>", 1);
    // The fixture has no helper for abilities, so this one is built with its owner and put into
    // the store directly.
    Record ability = CharacterWrites::newAbility(m_bookId, lin);
    ability["name"] = "劍意";
    ASSERT_TRUE(m_db.put(Tables::abilities, ability).ok());

    for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh-TW")}) {
        useLook(language);
        CharactersView view(*m_workspace, *m_ai);
        showWith(view, lin);
        for (const CharactersView::Tab tab :
             {CharactersView::Tab::Basics, CharactersView::Tab::AbilitiesItems, CharactersView::Tab::Graph}) {
            // The enum's value serves as the tab's index and as the number in the file name, so
            // its order has to match the order of the tabs.
            view.tabs()->setCurrentIndex(int(tab));
            QTest::qWait(200);
            EXPECT_TRUE(view.grab().save(
                QDir(folder).filePath(QStringLiteral("characters-%1-%2.png").arg(language).arg(int(tab)))));
        }
        // A detection on its way, as the list shows it.
        view.listPanel()->setDetectionOffered(true);
        // Set on the panel by hand. No detection runs, so the picture shows the same 42 each time.
        view.listPanel()->setDetectionRunning(true);
        view.listPanel()->setDetectionProgress(42);
        QTest::qWait(50);
        EXPECT_TRUE(view.grab().save(
            QDir(folder).filePath(QStringLiteral("characters-%1-detecting.png").arg(language))));
        view.listPanel()->setDetectionRunning(false);
    }
    usePlainLook();
}

// A 3,000-chapter book with a character named in runs of chapters and one chapter linked by hand.
TEST_F(CharactersViewTest, ScreensOfACharacterInALongBook)
{
    const QString folder = screensFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSALY_SCREENS to a folder to write the screenshots";
    std::vector<Record> chapters;
    for (int i = 0; i < 3000; ++i) {
        Record chapter = RecordDefaults::chapter(m_bookId, i);
        chapter["title"] = "第" + std::to_string(i + 1) + "章 風起";
        // Indexes count from 0, so the name stands in chapters 12 to 40, in chapter 100 and from
        // 2001 to 3000: 29 + 1 + 1000 = 1030 chapters.
        const bool named = (i >= 11 && i < 40) || i == 99 || i >= 2000;
        chapter["content"] = named ? "<p>林風拔劍。</p>" : "<p>雨夜。</p>";
        // Made up, from 2400 to 5399, and not counted from the short content.
        chapter["wordCount"] = 2400 + i;
        chapter["summary"] = "山門之外的一場夜雨";
        chapters.push_back(std::move(chapter));
    }
    ASSERT_TRUE(m_db.putMany(Tables::chapters, chapters).ok());
    // Index 4 is the fifth chapter, whose text does not name the character, so only the link ties
    // it to him.
    const QString lin =
        addCharacter("林風", {{"faction", "青雲門"},
                              {"role", "protagonist"},
                              {"chapterIds", Record::array({textField(chapters[4], "id").toStdString()})}});
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh-TW")}) {
        useLook(language);
        CharactersView view(*m_workspace, *m_ai);
        showWith(view, lin);
        // Both conditions are needed: before a search has begun it is not running either, but its
        // result is still empty. EXPECT lets the picture be taken even when the wait fails.
        EXPECT_TRUE(QTest::qWaitFor([&view] {
            return !view.session()->chapters().isRunning() &&
                   !view.session()->chapters().result().appearances.isEmpty();
        }));
        QTest::qWait(100);
        EXPECT_TRUE(
            view.grab().save(QDir(folder).filePath(QStringLiteral("long-book-%1.png").arg(language))));
    }
    usePlainLook();
}

} // namespace
} // namespace tessaly::test
