/*
 * Renders the series list and the delete confirmation to PNG files for a person to look at, in
 * English and Traditional Chinese, each in a light and a dark theme, which makes eight files. The
 * shelf is filled once; each round then sets language and theme before it builds a new view, so
 * the widgets start out in that look. The assertions cover only that the windows appear and the
 * files are saved.
 */
#include "libraryfixture.h"

#include "app/i18n.h"
#include "app/ui/theme.h"
#include "library/ui/libraryview.h"
#include "library/ui/serieslistdialog.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

namespace tessaly::test {
namespace {

// Screenshots of the series list and the delete confirmation, written only when TESSALY_SCREENS
// names a folder.
TEST_F(LibraryTest, SeriesListAndDeleteConfirmationScreens)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSALY_SCREENS to a folder to write the screenshots";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
    const QString jade = addSeries(QStringLiteral("劍閣風雲"));
    const QString book = addBook(QStringLiteral("第九峰"), jade);
    // 42 chapters of 1,700 words give the confirmation 71,400 words to show.
    addChapters(book, 42, 1700);
    m_build.character(book);
    m_build.note(book);
    addBook(QStringLiteral("北境餘燼"), jade);
    addSeries(QStringLiteral("Neon City"));
    m_currentBook.setId(book);

    // Fusion paints from the palette on every platform, whereas a native style may ignore the dark
    // colours.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const char *language : {"en", "zh-TW"}) {
        I18n::instance().setLanguage(QString::fromLatin1(language));
        for (const bool dark : {false, true}) {
            QApplication::setPalette(Theme::applicationPalette(dark, QString()));
            qApp->setStyleSheet(Theme::styleSheet(dark, QString()));
            const QString suffix =
                QStringLiteral("-%1-%2.png").arg(QString::fromLatin1(language), dark ? "dark" : "light");
            LibraryView view(*m_workspace);
            view.resize(1180, 820);
            view.show();
            SeriesListDialog list(*m_workspace, &view);
            list.show();
            // Runs the event loop for a moment so that the shown windows are laid out and painted
            // before the grab.
            QTest::qWait(100);
            EXPECT_TRUE(list.grab().save(QDir(folder).filePath(QStringLiteral("series-list") + suffix)));
            list.hide();
            // The confirmation is modal and holds deleteBook until it closes, so the timer has to
            // be set first and fires while the box is open. Rejecting the box ends the call and
            // keeps the book for the next round.
            QTimer::singleShot(200, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(box->grab().save(QDir(folder).filePath(QStringLiteral("delete-book") + suffix)));
                box->reject();
            });
            view.deleteBook(book);
        }
    }
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QApplication::style()->standardPalette());
}

} // namespace
} // namespace tessaly::test
