#include "testsupport.h"

#include "app/i18n.h"
#include "app/recordsession.h"
#include "app/toastcenter.h"
#include "app/ui/bookpage.h"
#include "app/ui/emptystate.h"
#include "app/ui/pageheader.h"
#include "app/undotoast.h"
#include "store/livequery.h"
#include "store/tablenames.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

// A book's records of one table with a name, and a record of another book.
class BookKitTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        for (const char *id : {"b", "d", "a", "c"})
            put(id, "book", QStringLiteral("Entry ") + QLatin1String(id));
        put("z", "other", QStringLiteral("Elsewhere"));
    }

    void put(const char *id, const char *book, const QString &name)
    {
        const Record record{{"id", id},
                            {"bookId", book},
                            {"name", toUtf8(name)},
                            {"backstory", "long text the list never shows"}};
        ASSERT_TRUE(m_db.put(Tables::characters, record).ok());
    }

    std::unique_ptr<RecordSession> open()
    {
        RecordSession::Config config{Tables::characters, {QStringLiteral("name"), QStringLiteral("role")}};
        config.newRecords = [](const QString &bookId) {
            return Deletions::Snapshot{
                {{Tables::characters, Record{{"id", "new"}, {"bookId", toUtf8(bookId)}}},
                 {Tables::characterArcs, Record{{"id", "arc"}, {"bookId", toUtf8(bookId)}}}}};
        };
        auto session = std::make_unique<RecordSession>(m_db, config);
        session->setBook(QStringLiteral("book"));
        return session;
    }
};

TEST_F(BookKitTest, RowsHoldTheListFieldsOfTheBooksRecordsInIdOrder)
{
    auto session = open();
    ASSERT_EQ(session->rows().size(), 4u);
    const Record &first = session->rows().front();
    EXPECT_EQ(first, (Record{{"id", "a"}, {"name", "Entry a"}, {"role", nullptr}}));
    QStringList ids;
    for (const Record &row : session->rows())
        ids.append(textField(row, "id"));
    EXPECT_EQ(ids, (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(session->selectedId(), "a");

    session->setFilter([](const Record &row) { return textField(row, "name").endsWith('c'); });
    ASSERT_EQ(session->listed().size(), 1u);
    EXPECT_EQ(session->rows().size(), 4u);
}

TEST_F(BookKitTest, TheSelectionMovesOnlyWhenTheGuardLetsItAndFollowsDeletes)
{
    auto session = open();
    bool storable = false;
    session->setGuard([&storable] { return storable; });
    EXPECT_FALSE(session->select("c"));
    EXPECT_EQ(session->selectedId(), "a");
    storable = true;
    EXPECT_TRUE(session->select("c"));
    EXPECT_FALSE(session->select("z")) << "another book's record";
    EXPECT_EQ(session->selectedId(), "c");

    // The next row follows a deleted one, the one before follows the last; the guard is not asked,
    // as the edit went with its record.
    storable = false;
    ASSERT_TRUE(session->remove("c").result);
    EXPECT_EQ(session->selectedId(), "d");
    ASSERT_TRUE(session->remove("d").result);
    EXPECT_EQ(session->selectedId(), "b");

    // A row deleted elsewhere hands the selection to the first row.
    QSignalSpy moved(session.get(), &RecordSession::selectionChanged);
    ASSERT_TRUE(m_db.remove(Tables::characters, QStringLiteral("b")).ok());
    ASSERT_TRUE(moved.wait());
    EXPECT_EQ(session->selectedId(), "a");
}

TEST_F(BookKitTest, CreateStoresItsRecordsTogetherAndDeleteCanBeUndone)
{
    auto session = open();
    const RecordSession::Created created = session->create();
    ASSERT_TRUE(created.result);
    EXPECT_EQ(created.id, "new");
    EXPECT_EQ(session->selectedId(), "new");
    EXPECT_TRUE(m_db.get(Tables::characterArcs, QStringLiteral("arc")).has_value());
    EXPECT_NE(session->row("new"), nullptr);

    const Record whole = *m_db.get(Tables::characters, QStringLiteral("b"));
    ASSERT_TRUE(session->select("b"));
    const RecordSession::Removed removed = session->remove("b");
    ASSERT_TRUE(removed.result);
    EXPECT_EQ(session->row("b"), nullptr);
    ASSERT_TRUE(session->restore(removed.before, "b"));
    EXPECT_EQ(m_db.get(Tables::characters, QStringLiteral("b")), whole);
    EXPECT_EQ(session->selectedId(), "b");
}

TEST_F(BookKitTest, TheUndoToastPutsBackOnceAndReportsAFailedUndo)
{
    QSignalSpy offered(&m_toasts, &ToastCenter::actionToastRequested);
    int undone = 0;
    UndoToast::offer(m_toasts, [&undone] {
        ++undone;
        return StoreResult{StoreError::ReadOnly, {}};
    });
    ASSERT_EQ(offered.count(), 1);
    EXPECT_EQ(offered[0][0].toString(), "Deleted");
    EXPECT_EQ(offered[0][3].toString(), "Undo");
    EXPECT_EQ(offered[0][2].toInt(), UndoToast::durationMs);
    const quint64 action = offered[0][4].toULongLong();
    m_toasts.runAction(action);
    m_toasts.runAction(action);
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(m_toastTexts, QStringList{translate(QStringLiteral("common.readOnly"))});

    UndoToast::offer(m_toasts, {});
    EXPECT_EQ(offered.count(), 1);
    EXPECT_EQ(m_toastTexts.last(), "Deleted");
}

// A view of the book that counts what the page tells it.
class CountingPage final : public BookPage
{
public:
    explicit CountingPage(Workspace &workspace)
        : BookPage(workspace, {QStringLiteral("characters.title"), QStringLiteral("characters.subtitle"),
                               QStringLiteral("project.noBook"), QStringLiteral("progress.subtitleNoBook")})
    {
        setContent(m_content);
    }

    QWidget *m_content = new QLabel(QStringLiteral("content"));
    QList<std::optional<QString>> m_books;
    int m_retranslations = 0;

protected:
    void showBook(const std::optional<QString> &bookId) override { m_books.append(bookId); }
    void retranslate() override { ++m_retranslations; }
};

TEST_F(BookKitTest, TheBookPageShowsTheNoBookStateAndFollowsTheBookAndTheLanguage)
{
    CountingPage page(*m_workspace);
    page.show();
    EXPECT_TRUE(page.noBookState()->isVisible());
    EXPECT_FALSE(page.m_content->isVisible());
    EXPECT_EQ(page.noBookState()->title(), translate(QStringLiteral("project.noBook")));
    EXPECT_EQ(page.m_books, (QList<std::optional<QString>>{std::nullopt}));
    EXPECT_EQ(page.m_retranslations, 1);
    const auto subtitle = [&page] { return page.header()->findChild<QLabel *>()->text(); };
    EXPECT_EQ(subtitle(), translate(QStringLiteral("progress.subtitleNoBook")));

    QSignalSpy header(&page, &FeatureView::headerChanged);
    m_currentBook.setId(QStringLiteral("book"));
    EXPECT_TRUE(page.m_content->isVisible());
    EXPECT_FALSE(page.noBookState()->isVisible());
    EXPECT_EQ(page.m_books.last(), QStringLiteral("book"));
    EXPECT_EQ(subtitle(), translate(QStringLiteral("characters.subtitle")));
    EXPECT_EQ(header.count(), 1);

    const int before = page.m_retranslations;
    I18n::instance().setLanguage(QStringLiteral("zh-TW"));
    EXPECT_EQ(page.m_retranslations, before + 1);
    EXPECT_EQ(subtitle(), translate(QStringLiteral("characters.subtitle")));
}

} // namespace
} // namespace tessaly::test
