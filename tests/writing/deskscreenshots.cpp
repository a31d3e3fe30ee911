/*
 * Brings the writing desk into a series of languages, palettes and states and saves a PNG of each.
 * Most tests put their data in place and call shoot(), which opens the desk, lets an optional
 * callback act on it while it is visible, and grabs it; the milestone test grabs a dialog and a
 * whole main window. Language and palette belong to the application, so shoot() sets both for
 * every picture and none inherits them from the one before.
 */
#include "deskdemofixture.h"

#include "app/framestate.h"
#include "app/i18n.h"
#include "app/ui/mainwindow.h"
#include "app/ui/theme.h"
#include "settings/manuscriptdisplay.h"
#include "writing/milestones.h"
#include "writing/ui/chaptereditor.h"
#include "writing/ui/findbar.h"
#include "writing/ui/milestonedialog.h"
#include "writing/ui/richtextedit.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

#include <functional>

namespace tessaly::test {
namespace {

// Pictures of the desk for review by eye; written only when TESSALY_SCREENSHOT_DIR names a folder.
class DeskScreenshots : public DeskDemoTest
{
protected:
    // Skipping here returns before the demo workspace is built and keeps the test body from
    // running. TearDown() still runs after a skip, so the base class has to cope with a workspace
    // that was never set up.
    void SetUp() override
    {
        m_folder = screenshotFolder();
        if (m_folder.isEmpty())
            GTEST_SKIP() << "TESSALY_SCREENSHOT_DIR is not set";
        DeskDemoTest::SetUp();
    }

    // Language and palette are set before the desk is opened and shown. The waits let events run,
    // so that layout and painting are done before the grab; the callback gets a visible desk and a
    // wait of its own.
    void shoot(const QString &language, bool dark, const QString &name,
               const std::function<void(WritingDeskView &)> &prepare = {})
    {
        I18n::instance().setLanguage(language);
        // The program's own dark palette, so screenshots show what authors see.
        QApplication::setPalette(dark ? Theme::applicationPalette(true, QString())
                                      : QApplication::style()->standardPalette());
        WritingDeskView &desk = openDesk();
        desk.resize(1400, 860);
        desk.show();
        QTest::qWait(50);
        if (prepare) {
            prepare(desk);
            QTest::qWait(50);
        }
        EXPECT_TRUE(desk.grab().save(QDir(m_folder).filePath(name + QStringLiteral(".png"))));
        desk.hide();
    }

    QString m_folder;
};

TEST_F(DeskScreenshots, LightDarkAndChinese)
{
    shoot(QStringLiteral("en"), false, QStringLiteral("desk-en-light"));
    shoot(QStringLiteral("zh-TW"), true, QStringLiteral("desk-zhTW-dark"));
    shoot(QStringLiteral("zh-CN"), false, QStringLiteral("desk-zhCN-light"));
    m_currentBook.setId(std::nullopt);
    shoot(QStringLiteral("zh-TW"), false, QStringLiteral("desk-nobook"));
}

TEST_F(DeskScreenshots, SeventyDayStreakInTheFooter)
{
    // The days run back from today without a gap, from 0 to 69; one missing day would end the
    // streak there.
    for (int back = 0; back < 70; ++back) {
        const std::string day = toUtf8(QDate(2026, 3, 5).addDays(-back).toString(Qt::ISODate));
        ASSERT_TRUE(m_db.put(QStringLiteral("writingLogs"),
                             {{"id", day + "-book-1"}, {"date", day}, {"bookId", "book-1"}, {"words", 800}})
                        .ok());
    }
    shoot(QStringLiteral("en"), false, QStringLiteral("desk-streak70-en-light"));
    shoot(QStringLiteral("zh-TW"), true, QStringLiteral("desk-streak70-zhTW-dark"));
}

TEST_F(DeskScreenshots, FindBarOverAnIndentedManuscript)
{
    // Stored before the first desk is opened, and valid for all four pictures.
    ManuscriptDisplay{QStringLiteral("wide"), true}.write(*m_preferences);
    const auto find = [](WritingDeskView &desk) {
        desk.findBar()->open();
        desk.findBar()->findChild<QLineEdit *>()->setText(QStringLiteral("的"));
        desk.findBar()->findNext();
    };
    shoot(QStringLiteral("zh-TW"), true, QStringLiteral("desk-find-indent-zhTW-dark"), find);
    shoot(QStringLiteral("en"), false, QStringLiteral("desk-find-indent-en-light"), find);
    // Searches first, so the replace row is pictured with matches already marked in the text.
    const auto replace = [&find](WritingDeskView &desk) {
        find(desk);
        desk.findBar()->openReplace();
    };
    shoot(QStringLiteral("zh-CN"), false, QStringLiteral("desk-replace-zhCN-light"), replace);
    shoot(QStringLiteral("en"), false, QStringLiteral("desk-replace-en-light"), replace);
}

TEST_F(DeskScreenshots, NotSavedMarkAfterAFailedSave)
{
    // Writes are refused before the key is typed. The character gives saveNow() something to
    // store, and its failure is the state to be pictured, so the result is not checked.
    const auto failSave = [this](WritingDeskView &desk) {
        refuseChapterWrites();
        RichTextEdit *edit = desk.editor()->textEdit();
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, QStringLiteral("x"));
        desk.saveNow();
    };
    shoot(QStringLiteral("zh-TW"), true, QStringLiteral("desk-notsaved-zhTW-dark"), failSave);
    shoot(QStringLiteral("en"), false, QStringLiteral("desk-notsaved-en-light"), failSave);
}

TEST_F(DeskScreenshots, MilestonesAndTheSummaryBarInTheFrame)
{
    // Only the stored count is raised, the text stays short: 120000 words pass the thresholds of
    // 10000, 50000 and 100000 together.
    Record big = chapter(m_ids.at(2));
    big["wordCount"] = 120000;
    ASSERT_TRUE(m_db.put(QStringLiteral("chapters"), big).ok());
    for (const QString &theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // A milestone is shown once per book, so the marks are cleared for each theme; without
        // that the second round would wait for a dialog that does not come.
        for (const qint64 threshold : Milestones::thresholds)
            m_preferences->write(PreferenceKeys::milestoneShown(m_bookId, threshold), false);
        I18n::instance().setLanguage(theme == QLatin1String("dark") ? QStringLiteral("zh-TW")
                                                                    : QStringLiteral("en"));
        std::unique_ptr<MainWindow> window = openDeskInFrame();
        window->state().setTheme(theme);
        window->resize(1400, 860);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        auto *dialog = window->findChild<MilestoneDialog *>();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 2000));
        EXPECT_TRUE(
            dialog->grab().save(QDir(m_folder).filePath(QStringLiteral("milestones-%1.png").arg(theme))));
        // Dismissed first, so it does not stand in front of the window in the next picture.
        dialog->reject();
        QTest::qWait(20);
        auto *desk = window->findChild<WritingDeskView *>();
        // The summary bar appears on leaving a written chapter that has no summary, so one is
        // selected and a new chapter is then asked for.
        ASSERT_TRUE(desk->selectChapter(m_ids.at(1)));
        Q_EMIT m_events.addChapterRequested();
        // The goal's toast would cover the bar.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window->findChildren<QLabel *>(QStringLiteral("toastMark")).isEmpty(); }, 5000));
        EXPECT_TRUE(
            window->grab().save(QDir(m_folder).filePath(QStringLiteral("summarybar-%1.png").arg(theme))));
    }
}

} // namespace
} // namespace tessaly::test
