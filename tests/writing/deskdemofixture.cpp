/*
 * Gives each test a filled book and a fixed application look, and takes back the application-wide
 * settings afterwards. SetUp runs the base fixture first, because fillBook writes through its
 * database and preferences. The chapters are stored before the other records, since their ids,
 * kept in m_ids, are what characters, foreshadowing and notes link to. A window is opened later by
 * the test itself, through openDeskInFrame, and then finds records and preferences in place.
 */
#include "deskdemofixture.h"

#include "app/framestate.h"
#include "app/i18n.h"
#include "app/ui/mainwindow.h"
#include "app/ui/viewregistry.h"
#include "store/database.h"
#include "store/preferencekeys.h"
#include "store/recorddefaults.h"
#include "writing/chaptersaver.h"
#include "writing/deskpanels.h"
#include "writing/ui/writingdeskview.h"

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QStyleFactory>

namespace tessaly::test {

void DeskDemoTest::SetUp()
{
    DeskViewTest::SetUp();
    QFont font;
    // The second family supplies glyphs the first one lacks.
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSize(10);
    QApplication::setFont(font);
    // Fusion comes with Qt on each platform, which keeps control sizes comparable. The application
    // takes ownership of the style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    fillBook();
}

// Style sheet, palette and language belong to the application or a singleton and outlive the
// test's window, so a dark or Chinese test would otherwise colour the next one.
void DeskDemoTest::TearDown()
{
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QApplication::style()->standardPalette());
    I18n::instance().setLanguage(QStringLiteral("en"));
    DeskViewTest::TearDown();
}

QString DeskDemoTest::screenshotFolder()
{
    // An unset and an empty variable both give an empty string here, and callers take that as
    // "write no pictures".
    const QString folder = qEnvironmentVariable("TESSALY_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

void DeskDemoTest::fillBook()
{
    // The three lists are read by the same index and must stay equally long. The last title is
    // empty, so the book also has an untitled chapter.
    const QStringList titles{QStringLiteral("第一章　寒山夜雨"), QStringLiteral("第二章　劍出無聲"),
                             QStringLiteral("第三章　故人來信"), QStringLiteral("第四章　渡口風急"),
                             QStringLiteral("第五章　燈下對弈"), QStringLiteral("")};
    const QStringList moods{QStringLiteral("mysterious"),
                            QStringLiteral("tense"),
                            QStringLiteral("sad"),
                            QStringLiteral("exciting"),
                            QString(),
                            QString()};
    const QStringList statuses{QStringLiteral("done"),  QStringLiteral("done"),  QStringLiteral("revising"),
                               QStringLiteral("draft"), QStringLiteral("draft"), QStringLiteral("draft")};
    for (int i = 0; i < titles.size(); ++i) {
        // Chapter 0 is created on 2026-03-01 and chapter 5 on 2026-03-06. The pattern has room for
        // one digit, so a tenth chapter would give a malformed date.
        const QString id =
            addChapter(m_bookId, i, {}, QStringLiteral("2026-03-0%1T08:00:00.000Z").arg(i + 1));
        m_ids.append(id);
        Record c = chapter(id);
        c["title"] = toUtf8(titles[i]);
        c["mood"] = toUtf8(moods[i]);
        c["status"] = toUtf8(statuses[i]);
        c["tags"] = Record{{"characters", Record::array({"沈青崖"})}};
        // A failed ASSERT leaves fillBook, and a fatal failure during SetUp keeps the test body
        // from running.
        ASSERT_TRUE(m_db.put(QStringLiteral("chapters"), c).ok());
        // The text is saved after the put: the record c was read while the content was empty and
        // would overwrite it the other way round.
        ASSERT_TRUE(ChapterSaver::save(m_db, id, {.content = chapterText(i)}).ok());
    }
    Record hero = RecordDefaults::character(m_bookId);
    hero["name"] = "沈青崖";
    hero["role"] = "protagonist";
    Record rival = RecordDefaults::character(m_bookId);
    rival["name"] = "柳無聲";
    rival["role"] = "antagonist";
    rival["chapterIds"] = Record::array({toUtf8(m_ids[1])});
    ASSERT_TRUE(m_db.putMany(QStringLiteral("characters"), {hero, rival}).ok());
    Record hint = RecordDefaults::foreshadowing(m_bookId);
    hint["description"] = "師父留下的半截斷劍";
    hint["revealChapterId"] = toUtf8(m_ids[3]);
    Record letter = RecordDefaults::foreshadowing(m_bookId);
    letter["description"] = "信封上的梅花印記";
    letter["status"] = "resolved";
    ASSERT_TRUE(m_db.putMany(QStringLiteral("foreshadowing"), {hint, letter}).ok());
    Record note = RecordDefaults::note(m_bookId);
    note["title"] = "寒山寺的地形";
    note["content"] = "山門朝東，後山有一條只容一人通過的石徑，雨夜極滑。";
    note["linkedChapterIds"] = Record::array({toUtf8(m_ids[0])});
    Record loose = RecordDefaults::note(m_bookId);
    loose["title"] = "第二卷大綱草稿";
    Record reference = RecordDefaults::note(m_bookId);
    reference["title"] = "劍法設定：寒山十三式";
    reference["content"] = "第一式「夜雨」以守為主，劍勢綿密如雨。";
    reference["tags"] = Record::array({"ai-reference", "功法"});
    // The hero's id comes from RecordDefaults, so it can be linked without reading the stored
    // record back.
    reference["linkedCharacterIds"] = Record::array({hero["id"]});
    ASSERT_TRUE(m_db.putMany(QStringLiteral("notes"), {note, loose, reference}).ok());
    DeskPanels panels;
    panels.open.fill(true);
    panels.write(*m_preferences);
    // The key spells out "book-1", the value of m_bookId; with another book id the milestone would
    // count as not shown yet.
    m_preferences->write(PreferenceKeys::milestoneShown(QStringLiteral("book-1"), 10000), true);
}

// Chapter 5 stays empty. The others share one text, followed by as many spaces as their index, so
// chapter 3 ends in three and no two strings are equal.
QString DeskDemoTest::chapterText(int index)
{
    if (index == 5)
        return {};
    // Long enough that the editor scrolls.
    return QStringLiteral(
               "<p>夜雨落在寒山寺的瓦簷上，像有人在遠處一遍遍地數著念珠。沈青崖把油燈撥亮了些，"
               "指尖在那半截斷劍上停了很久。</p>"
               "<p>「師父說過，劍出無聲，才算入門。」他低聲自語，窗外的竹影忽然一晃。</p>"
               "<p>門外傳來極輕的腳步聲，輕得幾乎被雨聲吞沒。沈青崖沒有回頭，只是把斷劍橫在膝上。</p>"
               "<p>The stranger at the gate said only three words: “The plum blossoms.”</p>")
               .repeated(3) +
           QString(index, QLatin1Char(' '));
}

// The caller owns the window and must destroy it before TearDown, because it works on the
// fixture's workspace and preferences.
std::unique_ptr<MainWindow> DeskDemoTest::openDeskInFrame()
{
    ViewRegistry views;
    views.add(QStringLiteral("chapters"),
              [](Workspace &workspace, QWidget *parent) { return new WritingDeskView(workspace, parent); });
    m_preferences->write(PreferenceKeys::module, QStringLiteral("chapters"));
    const WindowConfiguration configuration{QStringLiteral("main"), QStringLiteral("Tessaly"),
                                            QSize(1200, 800), QSize(1200, 800)};
    auto window = std::make_unique<MainWindow>(configuration, *m_workspace, views);
    window->show();
    window->state().setViewKey(QStringLiteral("chapters"));
    return window;
}

} // namespace tessaly::test
