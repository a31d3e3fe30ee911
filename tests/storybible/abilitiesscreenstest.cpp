/*
 * Renders the abilities view to image files for people to look at, in two looks. The test fills a
 * book with characters, chapters, abilities and items, stores a ready-made report, then builds a
 * new view for each look and grabs three states of it. Fonts, style, palette and language are set
 * for the whole application, so the look has to be in place before a view is built.
 */
#include "abilitiesfixture.h"

#include "ai/aicallresult.h"
#include "ai/aireports.h"
#include "app/i18n.h"
#include "app/ui/theme.h"
#include "store/tablenames.h"
#include "storybible/abilitiessession.h"
#include "storybible/abilityconsistency.h"
#include "storybible/ui/abilitiesview.h"

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>

namespace tessaly::test {
namespace {

// The palette and style sheet come after the style, so that the theme's colours have the last word
// over those the style brings along.
void useLook(const QString &language, bool dark)
{
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    I18n::instance().setLanguage(language);
    QApplication::setPalette(Theme::applicationPalette(dark, QString()));
    qApp->setStyleSheet(Theme::styleSheet(dark, QString()));
}

// An empty style sheet removes the theme's rules, and the palette returns to the standard one of
// the style in use.
void usePlainLook()
{
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QApplication::style()->standardPalette());
}

// Screenshots of both modes and of the result tab, English light and Traditional Chinese dark;
// written only when TESSALY_SCREENS names a folder.
TEST_F(AbilitiesTest, ScreensOfBothModesAndTheResult)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSALY_SCREENS to a folder to write the screenshots";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString lin = addCharacter(QStringLiteral("林風"));
    addCharacter(QStringLiteral("Su Yao"));
    QStringList chapters;
    // Titles count from 1 but the list from 0, so chapters[2] and chapters[5] below are chapters 3
    // and 6, the ones the report mentions.
    for (int i = 0; i < 40; ++i)
        chapters.append(addChapter(QStringLiteral("山門夜雨 %1").arg(i + 1), QString(), i));
    addAbility({{"name", "劍意"},
                {"characterId", toUtf8(lin)},
                {"description", "以意御劍，劍隨心動。"},
                {"limitations", "需要靈力三成以上"},
                {"firstChapterId", toUtf8(chapters[0])},
                {"otherChapterIds", Record::array({toUtf8(chapters[2]), toUtf8(chapters[5])})}});
    addAbility({{"name", "Shadow Step"}, {"type", "movement"}});
    addItem({{"name", "Jade Ring"},
             {"ownerCharacterId", toUtf8(lin)},
             {"type", "artifact"},
             {"effect", "Stores qi"}});
    addItem({{"name", "九轉丹"}, {"type", "pill"}, {"status", "lost"}});
    choose(QStringLiteral("claude"));
    // The report is written by hand, so no provider is called. It must be stored before a view is
    // entered, because the view shows the newest report it finds then.
    AiCallResult answer{QStringLiteral("claude"),
                        {},
                        QStringLiteral("• 劍意 appears in chapter 3 before its first appearance.\n"
                                       "• Jade Ring: owner 林風, but chapter 6 gives it to Su Yao.\n"
                                       "    Suggest: mark it transferred."),
                        Record::object(),
                        {}};
    ASSERT_TRUE(m_db.put(Tables::aiReports, AiReports::make(m_bookId, AbilityConsistency::kind, std::nullopt,
                                                            AbilityConsistency::kind, answer))
                    .ok());

    for (const auto &[language, dark] :
         {std::pair{QStringLiteral("en"), false}, {QStringLiteral("zh-TW"), true}}) {
        useLook(language, dark);
        AbilitiesView view(*m_workspace, *m_ai);
        view.setAutoFillBackground(true);
        view.resize(1180, 760);
        view.show();
        view.enter({QStringLiteral("abilities"), QString()});
        const auto shoot = [&](const QString &name) {
            // Waiting runs the event loop, so pending layout and painting can finish before the
            // grab.
            QTest::qWait(150);
            // A name comes out as abilities-zh-TW-items.png, six files in all. EXPECT lets the
            // remaining shots go on when one cannot be saved.
            EXPECT_TRUE(view.grab().save(
                QDir(folder).filePath(QStringLiteral("abilities-%1-%2.png").arg(language, name))));
        };
        shoot(QStringLiteral("abilities"));
        view.session()->setMode(LoreMode::Items);
        shoot(QStringLiteral("items"));
        view.tabs()->setCurrentIndex(int(AbilitiesView::Tab::Result));
        shoot(QStringLiteral("result"));
    }
    usePlainLook();
}

} // namespace
} // namespace tessaly::test
