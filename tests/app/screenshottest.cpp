/*
 * Takes pictures of the main window in two themes, three languages and two sizes, for a person to
 * look at; nothing is compared. The database is filled before the window is built, then one window
 * is led through its states in a fixed order and grabbed after a short wait at each. Each theme's
 * round puts the sidebar, the alternative look and the chapters view back, because the next round
 * uses the same window.
 */
#include "frametestsupport.h"

#include "app/framestate.h"
#include "app/ui/mainwindow.h"
#include "app/ui/modaldialog.h"
#include "app/viewtable.h"
#include "store/recorddefaults.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>

namespace tessaly::test {
namespace {

// Writes screenshots of the frame when TESSALY_SCREENS names a folder; skipped otherwise.
class ScreenshotTest : public FrameTest
{
protected:
    // Returns void because the ASSERT macros can only be used in such a function.
    void seed()
    {
        Record book = RecordDefaults::book(QStringLiteral("s1"));
        book["title"] = "劍來·山門夜雨";
        book["genre"] = "武俠 / 仙俠";
        ASSERT_TRUE(m_db.put(QStringLiteral("books"), book));
        // The platform, the project and the chapters are all tied to the id the book got from its
        // defaults.
        Record platform = RecordDefaults::platform(textField(book, "id"));
        platform["recurringDays"] = Record{1, 4};
        ASSERT_TRUE(m_db.put(QStringLiteral("platforms"), platform));
        Record project = RecordDefaults::project(textField(book, "id"));
        project["deadline"] = "2026-04-30";
        ASSERT_TRUE(m_db.put(QStringLiteral("projects"), project));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(
                m_db.put(QStringLiteral("chapters"), RecordDefaults::chapter(textField(book, "id"), i)));
    }
};

TEST_F(ScreenshotTest, BothThemesInAllLanguages)
{
    // A variable that isn't set reads as an empty string, so unset and empty both skip the test.
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSALY_SCREENS to write screenshots";
    // Saving a picture doesn't create folders. An existing folder is fine here.
    QDir().mkpath(folder);
    seed();
    // Written before the window is built, so that the preference is in place when the window
    // starts.
    m_preferences->write(PreferenceKeys::module, ViewTable::chapters);
    WindowConfiguration configuration{QStringLiteral("main"), QStringLiteral("Tessaly"), QSize(1200, 800),
                                      QSize(1200, 800)};
    MainWindow window(configuration, workspace(), {});
    window.show();
    for (const QString &theme : {QStringLiteral("dark"), QStringLiteral("light")}) {
        window.state().setTheme(theme);
        for (const QString &language :
             {QStringLiteral("en"), QStringLiteral("zh-TW"), QStringLiteral("zh-CN")}) {
            window.state().setLanguage(language);
            for (const QSize size : {QSize(1200, 800), QSize(1920, 1080)}) {
                window.resize(size);
                // Runs the event loop for a moment, so that the layout and repaint caused by the
                // change are done before the grab.
                QTest::qWait(50);
                // Theme, language and width make each name unique, as in frame-dark-en-1200.png;
                // the loops give twelve such pictures.
                window.grab().save(
                    QStringLiteral("%1/frame-%2-%3-%4.png").arg(folder, theme, language).arg(size.width()));
            }
        }
        // Back to the small size and English, so that the remaining pictures of the two themes can
        // be laid side by side.
        window.resize(1200, 800);
        window.state().setLanguage(QStringLiteral("en"));
        window.state().setSidebarCollapsed(true);
        window.openView({ViewTable::story, {}});
        QTest::qWait(50);
        window.grab().save(QStringLiteral("%1/collapsed-%2.png").arg(folder, theme));
        window.state().setSidebarCollapsed(false);
        window.setAlternative(true);
        window.openView({ViewTable::home, {}});
        QTest::qWait(50);
        window.grab().save(QStringLiteral("%1/alternative-%2.png").arg(folder, theme));
        window.setAlternative(false);
        window.openView({ViewTable::chapters, {}});
        workspace().toasts.success(QStringLiteral("Saved"), QStringLiteral("Chapter 3 stored"));
        workspace().toasts.show(
            QStringLiteral("Storage is full. Please export a backup and clear older data."),
            ToastKind::Warning);
        QTest::qWait(50);
        window.grab().save(QStringLiteral("%1/toasts-%2.png").arg(folder, theme));
        window.showReminders();
        QTest::qWait(50);
        // The popup is a window of its own and wouldn't be in a grab of the main window. If none
        // is open, the picture is left out.
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->grab().save(QStringLiteral("%1/reminders-%2.png").arg(folder, theme));
            // Closed so that it isn't still open when the next theme begins.
            popup->close();
        }
    }
}

} // namespace
} // namespace tessaly::test
