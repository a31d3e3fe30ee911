/*
 * Drives book deletion through the library window: the Delete key on a card, and the delete button
 * in the book dialog. A DestructiveAnswer replies in place of the user and lets the test read the
 * question, while a signal spy catches the toast that offers the undo. The database is checked
 * after each step, since that is where a refusal, a deletion and an undo have to show.
 */
#include "libraryfixture.h"

#include "app/ui/confirmdestructive.h"
#include "library/ui/libraryview.h"
#include "store/tablenames.h"

#include <QDialog>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace tessaly::test {
namespace {

class LibraryDeletionViewTest : public LibraryTest
{
protected:
    // The shelf with its only card focused, as after a click.
    QListView *shownCards()
    {
        m_view = std::make_unique<LibraryView>(*m_workspace);
        m_view->resize(1100, 760);
        m_view->show();
        auto *cards = m_view->findChild<QListView *>(QStringLiteral("libraryCards"));
        // Key presses act on the current card, so the caller stores its book before this call and
        // row 0 is that book.
        cards->setCurrentIndex(cards->model()->index(0, 0));
        return cards;
    }

    std::unique_ptr<LibraryView> m_view;
};

TEST_F(LibraryDeletionViewTest, DeleteKeyAsksNamingWhatGoesThenDeletesWithAnUndo)
{
    const QString book = addBook(QStringLiteral("Doomed"), addSeries(QStringLiteral("S")));
    addChapters(book, 3, 500);
    QStringList asked;
    bool answer = false;
    // The lambda reads answer by reference, so the same object first refuses and, once the flag is
    // flipped, agrees.
    DestructiveAnswer answering([&](const DestructiveQuestion &question) {
        asked.append(question.text);
        return answer;
    });
    QListView *cards = shownCards();
    QSignalSpy undoOffered(&m_toasts, &ToastCenter::actionToastRequested);

    QTest::keyClick(cards, Qt::Key_Delete);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("“Doomed”"))) << asked[0].toStdString();
    // 3 chapters of 500 words each, written with a thousands separator.
    EXPECT_TRUE(asked[0].contains(QStringLiteral("3 chapters (1,500 words)"))) << asked[0].toStdString();
    EXPECT_TRUE(m_db.get(Tables::books, book)) << "cancelled: nothing goes";

    answer = true;
    QTest::keyClick(cards, Qt::Key_Delete);
    EXPECT_FALSE(m_db.get(Tables::books, book));
    EXPECT_TRUE(m_db.all(Tables::chapters).empty());
    ASSERT_EQ(undoOffered.size(), 1);
    EXPECT_EQ(undoOffered[0][0].toString(), QStringLiteral("Deleted “Doomed”"));
    // The signal's fifth argument is the id under which the toast's action is run; running it is
    // what pressing Undo would do.
    m_toasts.runAction(undoOffered[0][4].toULongLong());
    EXPECT_TRUE(m_db.get(Tables::books, book));
    EXPECT_EQ(m_db.all(Tables::chapters).size(), 3u);
}

TEST_F(LibraryDeletionViewTest, TheBookDialogOffersTheDeletionOfAStoredBook)
{
    const QString book = addBook(QStringLiteral("Doomed"), addSeries(QStringLiteral("S")));
    m_currentBook.setId(book);
    DestructiveAnswer yes([](const DestructiveQuestion &) { return true; });
    shownCards();
    m_view->openNewBook();
    EXPECT_EQ(m_view->findChild<QPushButton *>(QStringLiteral("deleteBook")), nullptr)
        << "nothing to delete yet";
    // Objects passed to deleteLater stay children of the view until this event is delivered, and
    // findChildren would still return them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QDialog *dialog : m_view->findChildren<QDialog *>())
        dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The book was made current above, so activating its card opens the dialog instead of merely
    // selecting the book.
    m_view->activateCard(0);
    auto *remove = m_view->findChild<QPushButton *>(QStringLiteral("deleteBook"));
    ASSERT_NE(remove, nullptr);
    remove->click();
    EXPECT_FALSE(m_db.get(Tables::books, book));
}

} // namespace
} // namespace tessaly::test
