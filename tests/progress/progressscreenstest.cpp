/*
 * Renders the progress view to PNG files in each combination of language and theme, for a person
 * to look at; the checks cover only that the folder and pictures could be written. A year of
 * made-up writing is stored first, then a new view is built per combination, after language and
 * theme are set. Without TESSALY_SCREENS the test is skipped.
 */
#include "progressfixture.h"

#include "app/i18n.h"
#include "app/ui/theme.h"
#include "progress/ui/progressview.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

namespace tessaly::test {

namespace {

// Screenshots of the view over a year of writing, for looking at; written only when
// TESSALY_SCREENS names a folder.
class ProgressScreens : public ProgressViewTest
{
protected:
    void addYear()
    {
        quint32 seed = 12345;
        // A fixed seed gives the same year on each run. The quint32 product wraps by design, and
        // the high bits are used because the low bits of such a generator repeat quickly.
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        for (int back = 1; back < 365; ++back) {
            const quint32 roll = (next() >> 16) % 100;
            if (roll < 28)
                continue; // a day off
            // Rolls from 28 to 44 give 552 to 696 words, 45 to 79 give 1260 to 1532, and 80 to 99
            // give 2760 to 2988.
            addLog(daysAgo(back), roll < 45 ? 300 + roll * 9 : roll < 80 ? 900 + roll * 8 : 1800 + roll * 12);
        }
        for (int i = 0; i < 3; ++i)
            addChapter(book, 320, today);
        addBook(QStringLiteral("b2"), QStringLiteral("Lanterns of the South"));
        addChapter(QStringLiteral("b2"), 41000, daysAgo(30));
        // The three deadlines cover one 24 days ahead, one 2 days overdue and one due today that
        // has neither a target nor a stored book.
        addProject(book, daysAgo(-24), 120000);
        addProject(QStringLiteral("b2"), daysAgo(2), 50000);
        addProject(QStringLiteral("b3"), today, std::nullopt);
    }
};

TEST_F(ProgressScreens, AYearOfWritingInBothThemesAndLanguages)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSALY_SCREENS to a folder to write the screenshots";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    addYear();
    m_currentBook.setId(book);

    for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh-TW"), QStringLiteral("zh-CN")}) {
        I18n::instance().setLanguage(language);
        for (const bool dark : {false, true}) {
            QApplication::setPalette(Theme::applicationPalette(dark, QString()));
            qApp->setStyleSheet(Theme::styleSheet(dark, QString()));
            ProgressView view(*m_workspace);
            view.setAutoFillBackground(true);
            view.resize(1180, 2000);
            view.show();
            view.enter({QStringLiteral("progress"), {}});
            // Runs the event loop so that queries and layout can finish before the picture is
            // taken.
            QTest::qWait(300);
            const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            EXPECT_TRUE(view.grab().save(
                QDir(folder).filePath(QStringLiteral("progress-%1-%2.png").arg(language, theme))));
            view.setFocusMode(true);
            view.resize(1180, 820);
            QTest::qWait(100);
            EXPECT_TRUE(view.grab().save(
                QDir(folder).filePath(QStringLiteral("focus-%1-%2.png").arg(language, theme))));
            m_currentBook.setId(std::nullopt);
            QTest::qWait(50);
            EXPECT_TRUE(view.grab().save(
                QDir(folder).filePath(QStringLiteral("nobook-%1-%2.png").arg(language, theme))));
            // The next round's view must open with a book again.
            m_currentBook.setId(book);
        }
    }
    // Style sheet and palette belong to the application, so they would carry over into later tests
    // in the same process.
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QApplication::style()->standardPalette());
}

} // namespace
} // namespace tessaly::test
