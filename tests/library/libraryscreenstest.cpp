/*
 * Fills a shelf with sample books and saves pictures of the library view for a person to look at.
 * It checks only that the widgets exist and the files can be written, not how they look. For each
 * theme a new view is shown in shelf and grid layout, then with a filter chip chosen, then with
 * the new-book dialog, which makes eight images in all. Style, palette and font are set on the
 * whole application, so they must be in place before a view is built.
 */
#include "libraryfixture.h"

#include "app/ui/theme.h"
#include "library/coverfile.h"
#include "library/libraryactions.h"
#include "library/ui/libraryview.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

namespace tessaly::test {
namespace {

// Screenshots of the shelf for looking at, written only when TESSALY_SCREENS names a folder.
class LibraryScreens : public LibraryTest
{
protected:
    // Draws a 600 by 840 cover with a gradient and a pale disc. The hue repeats after three
    // indexes, while the file name uses the index itself, so covers don't overwrite each other.
    QString paintedCover(int index)
    {
        QImage image(600, 840, QImage::Format_RGB32);
        QPainter painter(&image);
        const QColor hues[] = {QColor(0x2b, 0x4c, 0x7e), QColor(0x6d, 0x2e, 0x46), QColor(0x1f, 0x5f, 0x4a)};
        QLinearGradient gradient(0, 0, 600, 840);
        gradient.setColorAt(0, hues[index % 3].lighter(160));
        gradient.setColorAt(1, hues[index % 3]);
        painter.fillRect(image.rect(), gradient);
        painter.setBrush(QColor(255, 255, 255, 70));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(420, 260), 180, 180);
        // Painting must end before the image is saved, while the painter still holds it.
        painter.end();
        const QString path = pathInTemp(QStringLiteral("cover%1.png").arg(index));
        image.save(path);
        return path;
    }

    // Saves a book the way the program does, through LibraryActions, and then adds its chapters. A
    // negative coverIndex means no cover.
    void addShelfBook(const QString &title, const QString &series, const QString &status,
                      const QString &genre, const char *color, int chapters, qint64 words, int coverIndex)
    {
        Record draft = LibraryActions::newBookDraft(series);
        draft["title"] = toUtf8(title);
        draft["status"] = toUtf8(status);
        draft["genre"] = toUtf8(genre);
        draft["themeColor"] = color;
        std::optional<CoverFile> cover;
        if (coverIndex >= 0)
            cover = CoverFile::read(paintedCover(coverIndex));
        // The cover is optional: a null pointer is passed when none was read.
        const auto saved = LibraryActions::saveBook(m_db, m_currentBook, draft, cover ? &*cover : nullptr);
        // The words are spread evenly with whole-number division, so 70000 over 42 chapters gives
        // 1666 each and 28 are lost. The max keeps a book without chapters from dividing by zero.
        addChapters(saved.id, chapters, words / std::max(1, chapters));
    }
};

TEST_F(LibraryScreens, ShelfAndGridInBothThemes)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    // Ordinary runs have no folder set and stop here, before application-wide settings are
    // touched.
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSALY_SCREENS to a folder to write the screenshots";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);

    const QString jade = addSeries(QStringLiteral("Jade Sword Saga"));
    const QString city = addSeries(QStringLiteral("Neon City"));
    // The five books differ on purpose: some have no cover, one has no genre, and one has no
    // chapters, so the pictures include the empty cases.
    addShelfBook(QStringLiteral("The Ninth Peak"), jade, QStringLiteral("ongoing"), QStringLiteral("xianxia"),
                 "#c66b4f", 42, 70000, 0);
    addShelfBook(QStringLiteral("Rain over Lantern Street"), city, QStringLiteral("draft"), {}, "#3f6f8f", 12,
                 33000, -1);
    addShelfBook(QStringLiteral("Ashes of the Northern Court"), jade, QStringLiteral("completed"),
                 QStringLiteral("wuxia"), "#6b5b95", 120, 250000, 1);
    addShelfBook(QStringLiteral("Untold"), city, QStringLiteral("ongoing"), QStringLiteral("urban"),
                 "#2e8b57", 3, 4800, -1);
    addShelfBook(QStringLiteral("Moonlit Ferry"), jade, QStringLiteral("draft"), QStringLiteral("romance"),
                 "#b5651d", 0, 0, 2);

    // A fixed style keeps the pictures alike across platforms.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const bool dark : {false, true}) {
        // The program's own palette and style sheet, as the main window applies them.
        QApplication::setPalette(Theme::applicationPalette(dark, QString()));
        qApp->setStyleSheet(Theme::styleSheet(dark, QString()));
        // Built anew for each theme and destroyed at the end of the pass, so nothing carries over
        // from the light view to the dark one.
        LibraryView view(*m_workspace);
        view.setAutoFillBackground(true);
        view.resize(1180, 820);
        view.show();
        for (const bool grid : {false, true}) {
            view.findChild<QToolButton *>(grid ? QStringLiteral("gridLayout") : QStringLiteral("shelfLayout"))
                ->click();
            // Let the covers decode and the cards repaint.
            QTest::qWait(600);
            const QString name = QStringLiteral("%1-%2.png")
                                     .arg(grid ? QStringLiteral("grid") : QStringLiteral("shelf"),
                                          dark ? QStringLiteral("dark") : QStringLiteral("light"));
            EXPECT_TRUE(view.grab().save(QDir(folder).filePath(name)));
        }
        const QList<QPushButton *> chips = view.findChildren<QPushButton *>(QStringLiteral("filterChip"));
        // Ends the test before the indexes 0 and 1 are used on too short a list.
        ASSERT_GT(chips.size(), 1);
        chips[1]->click();
        QTest::qWait(100);
        EXPECT_TRUE(view.grab().save(QDir(folder).filePath(dark ? QStringLiteral("chips-dark.png")
                                                                : QStringLiteral("chips-light.png"))));
        // Returns to the first chip before the dialog is opened.
        chips[0]->click();
        // The dialog is looked up right after this call, so openNewBook has to return while the
        // dialog is still open.
        view.openNewBook();
        auto *dialog = view.findChild<QDialog *>(QStringLiteral("bookDialog"));
        ASSERT_NE(dialog, nullptr);
        QTest::qWait(100);
        EXPECT_TRUE(dialog->grab().save(QDir(folder).filePath(dark ? QStringLiteral("dialog-dark.png")
                                                                   : QStringLiteral("dialog-light.png"))));
        // Closes the dialog while its view still exists.
        dialog->reject();
    }
    // Later tests in the same process would otherwise inherit the dark style sheet and palette.
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QApplication::style()->standardPalette());
}

} // namespace
} // namespace tessaly::test
