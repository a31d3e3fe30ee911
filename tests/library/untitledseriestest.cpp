/*
 * Checks books that have no usable series: two saved without one must share a single series row,
 * while a book naming a missing series must keep that id through an edit.
 */
#include "libraryfixture.h"

#include "library/libraryactions.h"
#include "library/ui/bookdialog.h"
#include "library/ui/libraryview.h"
#include "store/tablenames.h"

#include <QComboBox>
#include <QListView>
#include <QTest>

namespace tessaly::test {
namespace {

class UntitledSeriesTest : public LibraryTest
{
protected:
    QString saveWithoutSeries(const char *title)
    {
        // The empty id means no series was chosen, so the one series row counted later can only
        // come from this draft and its save.
        Record draft = LibraryActions::newBookDraft(QString());
        draft["title"] = title;
        return LibraryActions::saveBook(m_db, m_currentBook, draft, nullptr).id;
    }
};

TEST_F(UntitledSeriesTest, BooksWithoutASeriesShareTheOneUntitledSeries)
{
    const QString first = saveWithoutSeries("One");
    const QString second = saveWithoutSeries("Two");
    ASSERT_EQ(m_db.all(Tables::series).size(), 1u);
    EXPECT_EQ(textField(*m_db.get(Tables::books, first), "seriesId"),
              textField(*m_db.get(Tables::books, second), "seriesId"));
}

TEST_F(UntitledSeriesTest, EditingABookWhoseSeriesIsGoneKeepsItsSeriesId)
{
    // No series row is added for this id, so the dialog can only show a fallback label. Saving
    // must not write that fallback into the book.
    const QString book = addBook(QStringLiteral("Orphan"), QStringLiteral("gone-series"));
    m_currentBook.setId(book);
    LibraryView view(*m_workspace);
    view.show();
    view.activateCard(0);
    auto *dialog = view.findChild<BookDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QComboBox *>(QStringLiteral("bookSeries"))->currentText(),
              QStringLiteral("Untitled series"));
    dialog->save();
    EXPECT_EQ(textField(*m_db.get(Tables::books, book), "seriesId"), QStringLiteral("gone-series"));
    EXPECT_TRUE(m_db.all(Tables::series).empty()) << "no new series is made";
}

} // namespace
} // namespace tessaly::test
