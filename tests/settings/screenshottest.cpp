/*
 * Walks through the onboarding tour and the settings view in a light and a dark theme and saves a
 * picture at each stop. It runs only when the environment names a folder; otherwise SetUp() skips
 * the test. SetUp() keeps the application's palette and font before changing them, applyTheme()
 * sets the colours for a round, save() grabs a widget into the folder, and TearDown() puts the
 * kept values back. The theme has to be applied before the widgets of a round are built and
 * grabbed.
 */
#include "viewfixture.h"

#include "settings/ui/onboardingdialog.h"
#include "settings/ui/settingsview.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>

namespace tessaly::test {
namespace {

// Writes PNGs of the tour and the settings view when TESSALY_SCREENSHOTS names a folder.
class ScreenshotTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("TESSALY_SCREENSHOTS");
        // The skip returns from SetUp() at once, before the base fixture is set up and before the
        // palette and font are kept.
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set TESSALY_SCREENSHOTS to a folder to write screenshots";
        SettingsTest::SetUp();
        QDir().mkpath(m_folder);
        m_oldPalette = QApplication::palette();
        m_oldFont = QApplication::font();
        // Fusion draws with the palette's colours, which lets applyTheme() decide the look. The
        // application takes ownership of the style.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QFont font(QStringLiteral("Noto Sans CJK TC"), 10);
        font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
        QApplication::setFont(font);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown() even after a skip. Without this return the base fixture
        // would be torn down without having been set up, and an empty palette and font would be
        // applied.
        if (m_folder.isEmpty())
            return;
        qApp->setStyleSheet(QString());
        QApplication::setPalette(m_oldPalette);
        QApplication::setFont(m_oldFont);
        SettingsTest::TearDown();
    }

    static void applyTheme(bool dark)
    {
        QPalette palette;
        const QColor window = dark ? QColor(0x1f, 0x1d, 0x1b) : QColor(0xf7, 0xf4, 0xef);
        const QColor text = dark ? QColor(0xec, 0xe6, 0xdf) : QColor(0x2b, 0x26, 0x22);
        const QColor base = dark ? QColor(0x2a, 0x27, 0x24) : QColor(0xff, 0xff, 0xff);
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::AlternateBase, window);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::Button, base);
        palette.setColor(QPalette::ButtonText, text);
        palette.setColor(QPalette::Highlight, QColor(0xc6, 0x6b, 0x4f));
        palette.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
        palette.setColor(QPalette::PlaceholderText,
                         dark ? QColor(0xa8, 0x9f, 0x96) : QColor(0x7a, 0x70, 0x67));
        palette.setColor(QPalette::Mid, dark ? QColor(0x45, 0x40, 0x3b) : QColor(0xdd, 0xd6, 0xcd));
        QApplication::setPalette(palette);
        // The rules name palette roles instead of colours, so one sheet serves both themes. It is
        // set after the palette it refers to.
        qApp->setStyleSheet(QStringLiteral(
            "#settingsSection, #bookPreview { background: palette(base); border: 1px solid palette(mid);"
            " border-radius: 12px; }"
            "#wordChip { background: palette(window); border: 1px solid palette(mid); border-radius: 13px;"
            " padding: 4px 12px; }"
            "#onboardingMain { background: palette(highlight); color: palette(highlighted-text); border: "
            "none;"
            " border-radius: 8px; padding: 8px 18px; font-weight: 600; }"));
    }

    void save(QWidget &widget, const QString &name) const
    {
        // Lets pending layout and paint events run first, so that the picture shows the state
        // after the last click or text change.
        QCoreApplication::processEvents();
        // A failed assertion leaves only this helper; the test goes on with the next picture.
        ASSERT_TRUE(widget.grab().save(QDir(m_folder).filePath(name + QStringLiteral(".png"))));
    }

    QString m_folder;
    QPalette m_oldPalette;
    QFont m_oldFont;
};

TEST_F(ScreenshotTest, TourStepsAndSettingsView)
{
    // Each round saves seven pictures, so a full run leaves fourteen, their names starting with
    // "light" or "dark".
    for (const bool dark : {false, true}) {
        applyTheme(dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");

        OnboardingDialog dialog(m_db, *m_preferences, handOver());
        dialog.show();
        save(dialog, theme + QStringLiteral("-tour-1-language"));
        dialog.mainButton()->click();
        save(dialog, theme + QStringLiteral("-tour-2-genre"));
        dialog.mainButton()->click();
        dialog.mainButton()->click(); // blank title: the check shows
        // Only the chapter title is filled here. The book title is still blank, so the next
        // picture shows the check beside an otherwise completed step.
        dialog.findChild<QLineEdit *>(QStringLiteral("firstChapterTitle"))
            ->setText(QStringLiteral("第一章 雪夜下山"));
        save(dialog, theme + QStringLiteral("-tour-3-book-check"));
        dialog.findChild<QLineEdit *>(QStringLiteral("bookTitle"))->setText(QStringLiteral("孤劍行"));
        save(dialog, theme + QStringLiteral("-tour-3-book"));
        dialog.mainButton()->click();
        save(dialog, theme + QStringLiteral("-tour-4-ready"));
        dialog.hide();

        SettingsView view(*m_workspace);
        view.resize(960, 820);
        view.show();
        view.enter({});
        save(view, theme + QStringLiteral("-settings-top"));
        const QWidget *page = view.scrollArea()->widget();
        // Makes the view tall enough for the whole page without scrolling. The larger of the two
        // heights counts, since heightForWidth() gives -1 for a widget without such a rule; 1500
        // and 1400, for example, give 1504.
        view.resize(960, std::max(page->heightForWidth(960), page->sizeHint().height()) + 4);
        save(view, theme + QStringLiteral("-settings-full"));
    }
}

} // namespace
} // namespace tessaly::test
