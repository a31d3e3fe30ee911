/*
 * Uses the library window as a person would, clicking cards, filter chips and dialog buttons, and
 * checks both what is shown and what is stored. The window is built on first use, so a test can
 * store its records before the shelf is read, or write them later to see the shelf follow. Dialogs
 * are found as children of the view, and changes that reach the model through events are awaited,
 * not expected at once. Fonts, palette and style sheet belong to the whole application, so
 * whatever a test changes there is put back.
 */
#include "libraryfixture.h"

#include "app/i18n.h"
#include "app/ui/emptystate.h"
#include "app/ui/theme.h"
#include "app/viewtable.h"
#include "library/ui/bookcarddelegate.h"
#include "library/ui/bookdialog.h"
#include "library/ui/libraryview.h"
#include "library/ui/seriesdialog.h"
#include "library/ui/shelfmodel.h"
#include "store/recorddefaults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>

namespace tessaly::test {
namespace {

class LibraryViewTest : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        QFont font = QApplication::font();
        font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
        QApplication::setFont(font);
    }
    void TearDown() override
    {
        // The view was built on the fixture's workspace, so it has to go before the base class
        // tears that down.
        m_view.reset();
        QApplication::setFont(m_font);
        LibraryTest::TearDown();
    }

    // cards(), model() and the other helpers come through here, so whichever is called first
    // builds and shows the window.
    LibraryView &view()
    {
        if (!m_view) {
            m_view = std::make_unique<LibraryView>(*m_workspace);
            m_view->resize(1100, 760);
            m_view->show();
        }
        return *m_view;
    }
    QListView *cards() { return view().findChild<QListView *>(QStringLiteral("libraryCards")); }
    ShelfModel *model() { return qobject_cast<ShelfModel *>(cards()->model()); }
    BookDialog *bookDialog()
    {
        // A closed dialog that is waiting for its deferred deletion is still a child of the view;
        // delivering those events first keeps it from being returned as the open one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view().findChild<BookDialog *>();
    }
    void clickCard(int row)
    {
        // The list may put off its layout, and until that is done visualRect can be empty and the
        // click would miss the card.
        cards()->doItemsLayout();
        const QRect rect = cards()->visualRect(model()->index(row));
        QTest::mouseClick(cards()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    bool emptyStateShown() { return view().findChild<EmptyState *>()->isVisible(); }

    std::unique_ptr<LibraryView> m_view;
    // Initialised when the fixture is constructed, before SetUp replaces the application font, so
    // it holds the font to restore.
    const QFont m_font = QApplication::font();
};

TEST_F(LibraryViewTest, ClickSelectsThenClickOnTheCurrentBookOpensUpdate)
{
    const QString series = addSeries(QStringLiteral("S"));
    const QString book = addBook(QStringLiteral("Only"), series);
    ASSERT_EQ(model()->bookCount(), 1);

    clickCard(0);
    EXPECT_EQ(m_currentBook.id(), book);
    EXPECT_EQ(bookDialog(), nullptr) << "the first click only selects";

    // The first click made this book the current one, which is what turns the second click into
    // opening it.
    clickCard(0);
    ASSERT_NE(bookDialog(), nullptr);
    EXPECT_EQ(bookDialog()->windowTitle(), QStringLiteral("Update"));
    EXPECT_EQ(bookDialog()->findChild<QLineEdit *>(QStringLiteral("bookTitle"))->text(),
              QStringLiteral("Only"));
}

TEST_F(LibraryViewTest, ChipsCountAndHiatusShowsTheEmptyState)
{
    addBook(QStringLiteral("Draft"), addSeries(QStringLiteral("S")));
    view();
    const auto chips = view().findChildren<QAbstractButton *>(QStringLiteral("filterChip"));
    ASSERT_EQ(chips.size(), 5);
    // addBook stores the status "draft" by default, and drafts count under Planning.
    EXPECT_EQ(chips[3]->text(), QStringLiteral("Planning 1"));
    EXPECT_EQ(chips[4]->text(), QStringLiteral("Hiatus 0"));
    chips[4]->click();
    EXPECT_TRUE(emptyStateShown());
    chips[3]->click();
    EXPECT_FALSE(emptyStateShown());
    EXPECT_EQ(model()->bookCount(), 1);
}

// The chosen filter is told apart by its outline in the accent, in the light and the dark theme.
TEST_F(LibraryViewTest, ChosenChipStandsOutInBothThemes)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(Theme::applicationPalette(dark, QString()));
        qApp->setStyleSheet(Theme::styleSheet(dark, QString()));
        // The window is built in the light round and still open in the dark one, so the second
        // round also covers a theme changed under a living view.
        const auto chips = view().findChildren<QAbstractButton *>(QStringLiteral("filterChip"));
        ASSERT_GE(chips.size(), 2);
        ASSERT_TRUE(chips[0]->isChecked());
        const auto topEdge = [](QAbstractButton *chip) {
            // The middle of the top row of pixels lies on the outline, away from rounded corners
            // and from the label.
            return chip->grab().toImage().pixelColor(chip->width() / 2, 0);
        };
        const QColor chosen = topEdge(chips[0]);
        const QColor other = topEdge(chips[1]);
        const int distance = qAbs(chosen.red() - other.red()) + qAbs(chosen.green() - other.green()) +
                             qAbs(chosen.blue() - other.blue());
        // The distance adds the differences of the three channels, from 0 to 765. Two greys that
        // differ by 50 in each channel reach exactly 150 and would still fail.
        EXPECT_GT(distance, 150) << chosen.name().toStdString() << " vs " << other.name().toStdString();
    }
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QApplication::style()->standardPalette());
}

TEST_F(LibraryViewTest, ShelfFollowsWritesMadeElsewhere)
{
    const QString book = addBook(QStringLiteral("Live"), addSeries(QStringLiteral("S")));
    view();
    EXPECT_EQ(model()->book(0)->wordTotal, 0);
    addChapters(book, 2, 16500);
    // 2 chapters of 16,500 words. Nothing asks the view to refresh; it learns of the write by
    // itself, some time after the call, hence the waiting.
    ASSERT_TRUE(waitFor([&] { return model()->book(0)->wordTotal == 33000; }));
    addBook(QStringLiteral("Another"), {});
    ASSERT_TRUE(waitFor([&] { return model()->bookCount() == 2; }));
}

TEST_F(LibraryViewTest, NewBookFromTheEmptyStateCreatesSeriesProjectAndCurrentBook)
{
    EXPECT_TRUE(emptyStateShown());
    view().findChild<EmptyState *>()->actionButton()->click();
    BookDialog *dialog = bookDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("New book"));
    auto *accept = dialog->findChild<QPushButton *>(QStringLiteral("acceptButton"));
    EXPECT_EQ(accept->text(), QStringLiteral("Create"));

    // Spaces alone count as no title. The count of series below shows that a refused save does not
    // leave behind the series it would have created.
    dialog->findChild<QLineEdit *>(QStringLiteral("bookTitle"))->setText(QStringLiteral("   "));
    accept->click();
    EXPECT_TRUE(dialog->isVisible()) << "a blank title keeps the dialog open";
    EXPECT_EQ(m_db.count(QStringLiteral("series")), 0);

    dialog->findChild<QLineEdit *>(QStringLiteral("bookTitle"))->setText(QStringLiteral("First light"));
    accept->click();
    EXPECT_EQ(m_db.count(QStringLiteral("books")), 1);
    EXPECT_EQ(m_db.count(QStringLiteral("projects")), 1);
    // The dialog was given no series, so saving the book created one along with its project.
    EXPECT_EQ(m_db.count(QStringLiteral("series")), 1);
    EXPECT_TRUE(m_currentBook.id().has_value());
    ASSERT_TRUE(waitFor([&] { return !emptyStateShown(); }));
}

TEST_F(LibraryViewTest, CoverThatIsNoImageWarnsAndACancelledCoverLeavesTheBookAlone)
{
    const QString book = addBook(QStringLiteral("Covered"), addSeries(QStringLiteral("S")));
    // With the book already current, one click is enough to open its dialog.
    m_currentBook.setId(book);
    QSignalSpy toasts(&m_toasts, &ToastCenter::toastRequested);
    clickCard(0);
    BookDialog *dialog = bookDialog();
    ASSERT_NE(dialog, nullptr);
    // The cover is read asynchronously and coverRead reports the end of it, for a refused file as
    // well as a good one. The spy has to exist before chooseCover, or the signal could be missed.
    QSignalSpy read(dialog, &BookDialog::coverRead);

    dialog->chooseCover(writeFile(QStringLiteral("fake.jpg"), "plain text"));
    ASSERT_TRUE(read.wait());
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(), QStringLiteral("This file is not an image."));
    EXPECT_EQ(toasts[0][1].value<ToastKind>(), ToastKind::Warning);

    dialog->chooseCover(writeImage(QStringLiteral("real.png"), {30, 40}, Qt::green));
    ASSERT_TRUE(read.wait());
    dialog->reject();
    // The good cover had been read by now, but it was held in the dialog and dropped with it.
    EXPECT_EQ(m_db.count(QStringLiteral("assets")), 0) << "nothing is stored before the book is saved";

    clickCard(0);
    dialog = bookDialog();
    // The spy above watches the dialog that was rejected, so the newly opened one needs its own.
    QSignalSpy readAgain(dialog, &BookDialog::coverRead);
    dialog->chooseCover(writeImage(QStringLiteral("real.png"), {30, 40}, Qt::green));
    ASSERT_TRUE(readAgain.wait());
    dialog->save();
    EXPECT_EQ(m_db.count(QStringLiteral("assets")), 1);
    ASSERT_TRUE(waitFor([&] { return model()->book(0)->hasCover(); }));
}

TEST_F(LibraryViewTest, EnteredToCreateOpensTheNewBookDialog)
{
    view().enter(ViewRequest{ViewTable::library, {}});
    // Runs pending events so that a dialog opened by a queued call would be there to be found; a
    // plain entry must not open one.
    QCoreApplication::processEvents();
    EXPECT_EQ(bookDialog(), nullptr);
    view().enter(ViewRequest{ViewTable::library, ViewRequest::create});
    ASSERT_TRUE(waitFor([&] { return bookDialog() != nullptr; }));
    EXPECT_EQ(bookDialog()->windowTitle(), QStringLiteral("New book"));
}

TEST_F(LibraryViewTest, NewSeriesKeepsTheDialogOpenOnABlankName)
{
    view().openNewSeries();
    auto *dialog = view().findChild<SeriesDialog *>();
    ASSERT_NE(dialog, nullptr);
    dialog->save();
    EXPECT_TRUE(dialog->isVisible());
    dialog->findChild<QLineEdit *>(QStringLiteral("seriesName"))->setText(QStringLiteral("Jade"));
    dialog->save();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(m_db.count(QStringLiteral("series")), 1);
}

TEST_F(LibraryViewTest, RetranslatesWhenTheLanguageChanges)
{
    addBook(QStringLiteral("Draft"), addSeries(QStringLiteral("S")));
    view();
    // Changed after the view was built, so widgets that already exist have to take up the new
    // texts.
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    const auto chips = view().findChildren<QAbstractButton *>(QStringLiteral("filterChip"));
    EXPECT_EQ(chips[0]->text(), QStringLiteral("全部 1"));
    EXPECT_EQ(view().findChild<QPushButton *>(QStringLiteral("newBook"))->text(), QStringLiteral("新增作品"));
}

} // namespace
} // namespace tessaly::test
