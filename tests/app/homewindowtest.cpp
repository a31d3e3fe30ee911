/*
 * Drives the Home view inside the real main window. The fixture fills the database with books,
 * chapters, writing logs and platforms, and a window is then opened over it, so seedBooks and
 * setBanner run before openWindow. One test dismisses the update day banner and follows the effect
 * to the navigation dot and the stored date. The other goes through no books, books and a banner,
 * and saves pictures of each stage.
 */
#include "frametestsupport.h"

#include "ai/aiendpoints.h"
#include "ai/aiservices.h"
#include "app/bookcounts.h"
#include "app/downscaledimage.h"
#include "app/framestate.h"
#include "app/memorycredentialstore.h"
#include "app/viewtable.h"
#include "host/viewsetup.h"
#include "progress/homesession.h"
#include "progress/ui/homehero.h"
#include "progress/ui/homeview.h"
#include "progress/ui/updatedaybanner.h"
#include "progress/updatedaystate.h"
#include "settings/updatereminder.h"
#include "store/clock.h"
#include "store/preferencekeys.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "store/writingfigures.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace tessaly::test {
namespace {

// Home in the real window, with every view of the program registered.
class HomeWindowTest : public MainWindowTest
{
protected:
    std::unique_ptr<MainWindow> openWindow()
    {
        // The views get this fixture's own services and counts. Tests keep the window in a local
        // unique_ptr, so it is destroyed before those members are.
        auto window = makeWindow(registerViews(m_ai, m_counts, m_updateDays));
        window->resize(1280, 900);
        window->show();
        window->openView({ViewTable::home, {}});
        // Lets queued show and layout events run before a test looks for child widgets or grabs a
        // picture.
        QCoreApplication::processEvents();
        return window;
    }
    // Three books, the first written on each of the last five days and published on two
    // platforms, one of them due today (Thursday 2026-03-05).
    void seedBooks()
    {
        // The null third title puts a book without a title among the three.
        const QStringList titles{QStringLiteral("劍來·山門夜雨"), QStringLiteral("Lanterns of the South"),
                                 QString()};
        for (int i = 0; i < titles.size(); ++i) {
            const QString id = QStringLiteral("book-%1").arg(i);
            m_build.book({{"id", toUtf8(id)},
                          {"title", toUtf8(titles[i])},
                          {"themeColor", i == 1 ? "#3f7cac" : "#c66b4f"}});
            Record project = RecordDefaults::project(id);
            project["targetWordCount"] = i == 0 ? 3000 : 80000;
            // A negative count reaches forward: the three deadlines lie 12, 24 and 36 days after
            // today.
            project["deadline"] = toUtf8(WritingFigures::daysBefore(Clock::todayKey(), -12 * (i + 1)));
            // An ASSERT macro returns without a value, so this helper has to stay void. A failure
            // here ends the helper, not the test that called it.
            ASSERT_TRUE(m_db.put(Tables::projects, project).ok());
        }
        // Chapters 1 and 2 are done, only chapter 3 has a summary, and the edit times go back 0, 1
        // and 2 days in turn. The word counts run from 2400 to 2900, 15900 together, well above
        // this book's target of 3000.
        for (int i = 0; i < 6; ++i)
            m_build.chapter(
                QStringLiteral("book-0"),
                {{"title", toUtf8(QStringLiteral("第%1章 雨夜").arg(i + 1))},
                 {"status", i < 2 ? "done" : "draft"},
                 {"summary", i == 2 ? "師兄在渡口等他，雨越下越大。" : ""},
                 {"wordCount", 2400 + 100 * i},
                 {"updatedAt", toUtf8(Clock::isoOf(Clock::nowUtc().addSecs(-3600 * 24 * (i % 3))))}});
        for (int back = 0; back < 5; ++back) {
            const QString day = WritingFigures::daysBefore(Clock::todayKey(), back);
            // The day is part of the id, so the five days get five different records.
            m_build.put(Tables::writingLogs, {{"id", toUtf8(day + QStringLiteral("-book-0"))},
                                              {"date", toUtf8(day)},
                                              {"bookId", "book-0"},
                                              {"words", 1200},
                                              {"sessionCount", 0}});
        }
        // Day 4 is Thursday, so Penana is due on the seeded today while Wattpad, on days 1 and 3,
        // is not. The banner test relies on that difference.
        for (const auto &[name, days] :
             {std::pair{"Penana", Record{4}}, std::pair{"Wattpad", Record{1, 3}}}) {
            Record platform = RecordDefaults::platform(QStringLiteral("book-0"));
            platform["name"] = name;
            platform["recurringDays"] = days;
            ASSERT_TRUE(m_db.put(Tables::platforms, platform).ok());
        }
        m_currentBook.setId(QStringLiteral("book-0"));
    }
    void setBanner()
    {
        QImage picture(2400, 900, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient sky(0, 0, 2400, 900);
        sky.setColorAt(0, QColor(0x2b, 0x4a, 0x6f));
        sky.setColorAt(1, QColor(0xd9, 0x8e, 0x5f));
        painter.fillRect(picture.rect(), sky);
        painter.setBrush(QColor(0x1d, 0x2a, 0x33));
        painter.setPen(Qt::NoPen);
        // The centre lies below the picture: 1300 - 700 puts the top of the ellipse at y = 600, so
        // it shows as a hill in the lowest 300 rows.
        painter.drawEllipse(QPoint(600, 1300), 1100, 700);
        // The painter has to let go of the image before it is saved.
        painter.end();
        const QString path = pathInTemp(QStringLiteral("banner.jpg"));
        ASSERT_TRUE(picture.save(path));
        const DownscaledImage banner = DownscaledImage::read(path, 1600, 0.82);
        ASSERT_TRUE(banner.ok());
        // The preference holds the picture itself as a data URL, not the path of the file.
        ASSERT_TRUE(m_preferences->write(PreferenceKeys::homeBanner, banner.dataUrl));
    }

    // The inherited m_db and m_currentBook are built before these members and destroyed after
    // them, so the references passed here stay valid.
    AiServices m_ai{m_db, std::make_unique<MemoryCredentialStore>(), AiEndpoints{}};
    BookCounts m_counts{m_db, m_currentBook};
    UpdateDayState m_updateDays{m_db};
};

// The window's first view; dismissing its banner stores today's key and takes the navigation
// dot away with it.
TEST_F(HomeWindowTest, DismissingTheUpdateDayBannerHidesItAndTheDot)
{
    seedBooks();
    auto window = openWindow();
    // Takes the same m_updateDays that the views were given, so the dot and the banner answer to
    // one state.
    markUpdateDays(*window, m_updateDays);
    auto *banner = window->findChild<UpdateDayBanner *>();
    ASSERT_TRUE(banner && banner->isVisible());
    EXPECT_EQ(banner->platforms(), QStringList{QStringLiteral("Penana")});
    EXPECT_TRUE(window->hasNavigationMark(ViewTable::stats));

    banner->findChild<QPushButton *>(QStringLiteral("dismissUpdateDay"))->click();
    // The banner may need the event loop to go away, so this waits for it before looking at the
    // dot.
    EXPECT_TRUE(waitFor([&] { return !banner->isVisible(); }));
    EXPECT_FALSE(window->hasNavigationMark(ViewTable::stats));
    EXPECT_EQ(UpdateReminderSettings::read(m_db).lastDismissedDate, Clock::todayKey());
}

// Each stage has its own block, so its window is gone before the next stage adds data. The order
// matters because the data only grows. Each call of shoot saves two pictures for 2 themes and 3
// languages, 12 files.
TEST_F(HomeWindowTest, WritesScreenshotsWithAndWithoutBooksAndABanner)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSALY_SCREENS to a folder to write the screenshots";
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto shoot = [&folder](MainWindow &window, const QString &name) {
        for (const QString &theme : {QStringLiteral("light"), QStringLiteral("dark")})
            for (const QString &language :
                 {QStringLiteral("en"), QStringLiteral("zh-TW"), QStringLiteral("zh-CN")}) {
                window.state().setTheme(theme);
                window.state().setLanguage(language);
                auto *home = window.findChild<HomeView *>();
                if (!home->session().banner().isEmpty()) {
                    // Without this wait the picture could be taken before the hero shows the
                    // banner.
                    ASSERT_TRUE(waitFor([home] { return home->findChild<HomeHero *>()->showsBanner(); }));
                }
                // Gives the window time to repaint in the new theme and language.
                QTest::qWait(30);
                // The four-argument arg() replaces the markers in one pass, so a percent sign in
                // the folder name does no harm. An example is home-books-dark-zh-TW.png.
                window.grab().save(QStringLiteral("%1/home-%2-%3-%4.png").arg(folder, name, theme, language));
                auto *content =
                    window.findChild<HomeView *>()->findChild<QWidget *>(QStringLiteral("homeContent"));
                content->grab().save(
                    QStringLiteral("%1/homeview-%2-%3-%4.png").arg(folder, name, theme, language));
            }
    };
    {
        auto window = openWindow();
        shoot(*window, QStringLiteral("nobooks"));
    }
    seedBooks();
    {
        auto window = openWindow();
        shoot(*window, QStringLiteral("books"));
    }
    setBanner();
    {
        auto window = openWindow();
        shoot(*window, QStringLiteral("banner"));
        // The last turn of shoot leaves zh-CN and the dark theme, so the share picture is dark
        // with English texts.
        window->state().setLanguage(QStringLiteral("en"));
        // Has to be set before shareProgress, which shows a modal dialog: the timer fires while
        // that dialog is up, saves its picture and closes it.
        QTimer::singleShot(50, [&folder] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            dialog->grab().save(folder + QStringLiteral("/home-share.png"));
            dialog->close();
        });
        window->findChild<HomeView *>()->shareProgress();
    }
}

} // namespace
} // namespace tessaly::test
