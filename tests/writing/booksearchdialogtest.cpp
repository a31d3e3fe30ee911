/*
 * Drives the book search dialog through a real writing desk: opening a match by keyboard, and
 * replacing in several chapters with an undo. A test stores chapters, opens the desk, sets a query
 * and waits for the search to end before it reads results. Outcomes are checked on the stored
 * chapters, not just in the dialog.
 */
#include "deskviewfixture.h"

#include "app/i18n.h"
#include "writing/ui/booksearchdialog.h"
#include "writing/ui/deskhistorydialogs.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace tessaly::test {
namespace {

class BookSearchDialogTest : public DeskViewTest
{
protected:
    BookSearchDialog &openSearch(WritingDeskView &desk, const QString &query)
    {
        desk.history().openSearch();
        BookSearchDialog &search = *desk.history().searchDialog();
        search.setQuery(query);
        // The search finishes through the event loop, so counts and results are read after this
        // wait.
        EXPECT_TRUE(waitFor([&] { return !search.isSearching(); }));
        return search;
    }
    static QPushButton *button(const BookSearchDialog &search, const char *key)
    {
        for (QPushButton *candidate : search.findChildren<QPushButton *>()) {
            // Buttons are told apart by their translated text, so the key is the part after
            // "history.search."; a key without a button gives nullptr.
            if (candidate->text() == translate(QStringLiteral("history.search.") + QLatin1String(key)))
                return candidate;
        }
        return nullptr;
    }
};

TEST_F(BookSearchDialogTest, EnterOnAMatchShowsItsChapterAndReplacesNothing)
{
    addChapter(m_bookId, 0, QStringLiteral("<p>nothing here</p>"));
    const QString two = addChapter(m_bookId, 1, QStringLiteral("<p>the dragon sleeps</p>"));
    WritingDeskView &desk = openDesk();
    BookSearchDialog &search = openSearch(desk, QStringLiteral("dragon"));
    ASSERT_EQ(search.chapterCount(), 1);
    search.results()->setFocus();
    QTest::keyClick(search.results(), Qt::Key_Return);
    EXPECT_EQ(desk.selectedChapterId(), two);
    // Return in the list must open the match and leave the stored text as it was.
    EXPECT_EQ(textField(chapter(two), "content"), QStringLiteral("<p>the dragon sleeps</p>"));
}

TEST_F(BookSearchDialogTest, ReplaceAllOffersAnUndoThatPutsEveryChapterBack)
{
    const QString one = addChapter(m_bookId, 0, QStringLiteral("<p>Rain, rain</p>"));
    const QString two = addChapter(m_bookId, 1, QStringLiteral("<p>no rainbow</p>"));
    WritingDeskView &desk = openDesk();
    // 0 stands for no undo offered yet; the toast's action id replaces it.
    quint64 undo = 0;
    QObject::connect(&m_toasts, &ToastCenter::actionToastRequested,
                     [&undo](const QString &, ToastKind, int, const QString &, quint64 id) { undo = id; });
    desk.history().openSearch();
    BookSearchDialog &search = *desk.history().searchDialog();
    search.setQuery(QStringLiteral("rain"));
    ASSERT_TRUE(waitFor([&] { return !search.isSearching(); }));
    // Case is ignored and parts of words count: "Rain" and "rain" in the first chapter, "rainbow"
    // in the second.
    EXPECT_EQ(search.matchCount(), 3);
    ASSERT_TRUE(button(search, "replaceAll"));
    button(search, "replaceAll")->click();
    // No replacement was entered, so the matches are simply cut out: "Rain, rain" leaves ", " and
    // "no rainbow" leaves "no bow".
    EXPECT_EQ(textField(chapter(one), "content"), QStringLiteral("<p>, </p>"));
    EXPECT_EQ(textField(chapter(two), "content"), QStringLiteral("<p>no bow</p>"));
    ASSERT_NE(undo, 0u);
    m_toasts.runAction(undo);
    EXPECT_EQ(textField(chapter(one), "content"), QStringLiteral("<p>Rain, rain</p>"));
    EXPECT_EQ(textField(chapter(two), "content"), QStringLiteral("<p>no rainbow</p>"));
}

} // namespace
} // namespace tessaly::test
