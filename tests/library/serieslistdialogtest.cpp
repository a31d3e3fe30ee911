/*
 * Checks the dialog that lists the series with their book counts and lets one be renamed or
 * deleted. Rows are read back as joined text, so one comparison covers names, counts and order at
 * once. The newest series stands first, and the tests rely on that whenever they select by row
 * number. Deletions are answered by a DestructiveAnswer, which also records the question that was
 * put.
 */
#include "libraryfixture.h"

#include "app/ui/committedlineedit.h"
#include "app/ui/confirmdestructive.h"
#include "library/ui/libraryview.h"
#include "library/ui/seriesdialog.h"
#include "library/ui/serieslistdialog.h"
#include "store/tablenames.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace tessaly::test {
namespace {

class SeriesListDialogTest : public LibraryTest
{
protected:
    // Built on first use, so the series a test stores before that are there when the list is first
    // filled.
    SeriesListDialog &dialog()
    {
        if (!m_dialog) {
            m_dialog = std::make_unique<SeriesListDialog>(*m_workspace);
            m_dialog->show();
        }
        return *m_dialog;
    }
    QStringList rows()
    {
        QStringList rows;
        for (int i = 0; i < dialog().list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = dialog().list()->topLevelItem(i);
            // Joins the two columns as name|count, for example "Saga|2 books".
            rows.append(item->text(0) + QLatin1Char('|') + item->text(1));
        }
        return rows;
    }
    void select(int row) { dialog().list()->setCurrentItem(dialog().list()->topLevelItem(row)); }

    std::unique_ptr<SeriesListDialog> m_dialog;
};

TEST_F(SeriesListDialogTest, ListsNamesAndBookCountsNewestFirst)
{
    const QString saga = addSeries(QStringLiteral("Saga"));
    addBook(QStringLiteral("One"), saga);
    addBook(QStringLiteral("Two"), saga);
    // Stored last and therefore listed first; its empty name is shown as "Untitled series".
    addSeries(QString());
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("Untitled series|0 books"), QStringLiteral("Saga|2 books")}));
}

TEST_F(SeriesListDialogTest, RenameKeepsTheSeriesAndItsBooks)
{
    const QString saga = addSeries(QStringLiteral("Saga"));
    const QString book = addBook(QStringLiteral("One"), saga);
    const QString createdAt = textField(*m_db.get(Tables::series, saga), "createdAt");
    select(0);
    dialog().findChild<QPushButton *>(QStringLiteral("renameSeries"))->click();
    auto *rename = dialog().findChild<SeriesDialog *>();
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->windowTitle(), QStringLiteral("Rename series"));
    auto *name = rename->findChild<CommittedLineEdit *>(QStringLiteral("seriesName"));
    EXPECT_EQ(name->text(), QStringLiteral("Saga"));
    // The surrounding spaces must be trimmed on saving, while the one inside the name stays.
    name->setText(QStringLiteral("  Jade Saga "));
    rename->save();

    const Record stored = *m_db.get(Tables::series, saga);
    EXPECT_EQ(textField(stored, "name"), QStringLiteral("Jade Saga"));
    EXPECT_EQ(textField(stored, "createdAt"), createdAt);
    EXPECT_EQ(m_db.all(Tables::series).size(), 1u);
    EXPECT_EQ(textField(*m_db.get(Tables::books, book), "seriesId"), saga);
    // The list catches up with the stored name through events, so the rows are polled, not
    // compared once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows() == QStringList{QStringLiteral("Jade Saga|1 book")}; }));
}

TEST_F(SeriesListDialogTest, DeleteAsksAccordingToWhatTheSeriesHolds)
{
    const QString empty = addSeries(QStringLiteral("Empty"));
    const QString full = addSeries(QStringLiteral("Full"));
    addChapters(addBook(QStringLiteral("Inside"), full), 2, 100);
    QStringList asked;
    DestructiveAnswer answering([&](const DestructiveQuestion &question) {
        asked.append(question.text);
        return true;
    });
    // Full was added last and stands at row 0, so Empty is row 1. Once Empty is gone Full is still
    // at row 0, and the next selection holds even if the list has not caught up yet.
    select(1);
    dialog().deleteCurrent();
    select(0);
    dialog().deleteCurrent();

    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Delete the empty series “Empty”?")))
        << asked[0].toStdString();
    EXPECT_TRUE(asked[1].contains(QStringLiteral("“Full” with its 1 book"))) << asked[1].toStdString();
    // 2 chapters of 100 words, both in the one book that the question also mentions.
    EXPECT_TRUE(asked[1].contains(QStringLiteral("2 chapters (200 words)"))) << asked[1].toStdString();
    EXPECT_TRUE(m_db.all(Tables::series).empty());
    EXPECT_TRUE(m_db.all(Tables::books).empty());
    EXPECT_FALSE(m_db.get(Tables::series, empty));
}

TEST_F(SeriesListDialogTest, ReachableFromTheLibrary)
{
    LibraryView view(*m_workspace);
    view.show();
    view.findChild<QPushButton *>(QStringLiteral("seriesListButton"))->click();
    EXPECT_NE(view.findChild<SeriesListDialog *>(), nullptr);
}

} // namespace
} // namespace tessaly::test
