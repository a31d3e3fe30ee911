/*
 * Prepares the workspace that the desk tests share: SetUp joins the fixture's parts, starts
 * collecting toasts, stores one book and makes it current, and openDesk builds a view over the
 * result. The last two helpers go around the store and run SQL on its connection, to imitate a
 * damaged document and a disk that refuses writes.
 */
#include "deskviewfixture.h"

#include "store/recorddefaults.h"

#include <sqlite3.h>

namespace tessaly::test {

void DeskViewTest::SetUp()
{
    DeskTest::SetUp();
    m_workspace = std::make_unique<Workspace>(
        Workspace{m_db, *m_preferences, m_session, m_events, m_currentBook, m_toasts});
    QObject::connect(&m_toasts, &ToastCenter::toastRequested,
                     [this](const QString &text, ToastKind, int) { m_toastTexts.append(text); });
    putBook(m_bookId, QStringLiteral("劍出寒山"), QStringLiteral("武俠"));
    m_currentBook.setId(m_bookId);
}

void DeskViewTest::TearDown()
{
    // Destroying the view stores a pending edit, so it must happen while the database is still
    // open.
    m_desk.reset();
    DeskTest::TearDown();
}

void DeskViewTest::putBook(const QString &id, const QString &title, const QString &genre)
{
    Record book = RecordDefaults::book(QStringLiteral("series-1"));
    book["id"] = toUtf8(id);
    book["title"] = toUtf8(title);
    book["genre"] = toUtf8(genre);
    ASSERT_TRUE(m_db.put(QStringLiteral("books"), book).ok());
}

WritingDeskView &DeskViewTest::openDesk()
{
    // A second call ends the life of the earlier view, and with it any reference returned before.
    m_desk = std::make_unique<WritingDeskView>(*m_workspace);
    m_desk->resize(1280, 800);
    // Its reads sleep while it is hidden.
    m_desk->show();
    return *m_desk;
}

void DeskViewTest::damageChapter(const QString &chapterId)
{
    // The id stays readable, but the bare word after it makes the document invalid JSON.
    const std::string sql =
        toUtf8(QStringLiteral("UPDATE chapters SET doc = '{\"id\": \"%1\", broken' WHERE key = '%1'")
                   .arg(chapterId));
    ASSERT_EQ(sqlite3_exec(m_db.handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
}

void DeskViewTest::refuseChapterWrites()
{
    // Fires on updates only, so chapters can still be added and removed.
    ASSERT_EQ(sqlite3_exec(m_db.handle(),
                           "CREATE TRIGGER IF NOT EXISTS refuse BEFORE UPDATE ON chapters "
                           "BEGIN SELECT RAISE(ABORT, 'full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
}

} // namespace tessaly::test
