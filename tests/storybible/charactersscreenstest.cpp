#include "charactersviewfixture.h"

#include "app/i18n.h"
#include "app/ui/theme.h"
#include "store/tablenames.h"
#include "storybible/characterssession.h"
#include "storybible/characterwrites.h"
#include "storybible/ui/charactersview.h"

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

// Screenshots of the view with a small cast, for looking at; written only when TESSALY_SCREENS
// names a folder.
TEST_F(CharactersViewTest, ScreensInBothLanguages)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSALY_SCREENS to a folder to write the screenshots";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QString lin = addCharacter("林風", {{"faction", "青雲門"}, {"role", "protagonist"}, {"age", "17"}});
    const QString mo = addCharacter("墨影", {{"faction", "Shadow Sect"}, {"role", "antagonist"}});
    addCharacter("Su Yao", {{"role", "supporting"}});
    addRelation(lin, mo, {"rival", "enemy"});
    addChapter("第一章 山門", "<p>林風踏入山門。</p>", 1);
    Record ability = CharacterWrites::newAbility(m_bookId, lin);
    ability["name"] = "劍意";
    ASSERT_TRUE(m_db.put(Tables::abilities, ability).ok());

    for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh-TW")}) {
        I18n::instance().setLanguage(language);
        QApplication::setPalette(Theme::applicationPalette(false, QString()));
        qApp->setStyleSheet(Theme::styleSheet(false, QString()));
        CharactersView view(*m_workspace, *m_ai);
        view.setAutoFillBackground(true);
        view.resize(1180, 760);
        view.show();
        view.enter({QStringLiteral("characters"), lin});
        for (const CharactersView::Tab tab :
             {CharactersView::Tab::Basics, CharactersView::Tab::AbilitiesItems, CharactersView::Tab::Graph}) {
            view.tabs()->setCurrentIndex(int(tab));
            QTest::qWait(200);
            EXPECT_TRUE(view.grab().save(
                QDir(folder).filePath(QStringLiteral("characters-%1-%2.png").arg(language).arg(int(tab)))));
        }
    }
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QApplication::style()->standardPalette());
}

} // namespace
} // namespace tessaly::test
