/*
 * Drives the ideas view through its real widgets and checks the result both on screen and in the
 * database. Each test prepares notes or the current book first and then calls view(), which builds
 * the view on first use. Clicks act synchronously, so the effects are checked on the next line.
 */
#include "notesfixture.h"

#include "app/ui/confirmdestructive.h"
#include "app/ui/emptystate.h"
#include "notes/notessession.h"
#include "notes/ui/ideasview.h"
#include "notes/ui/noteeditor.h"
#include "notes/ui/notestab.h"
#include "store/tablenames.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace tessaly::test {
namespace {

class IdeasViewTest : public NotesTest
{
protected:
    // Built on first use so that a test can fill the database beforehand. It is shown because
    // isVisible() is false for every child of a hidden window.
    IdeasView &view()
    {
        if (!m_view) {
            m_view = std::make_unique<IdeasView>(*m_workspace);
            m_view->resize(1200, 800);
            m_view->show();
        }
        return *m_view;
    }

    std::unique_ptr<IdeasView> m_view;
};

TEST_F(IdeasViewTest, ListsNotesAndCreatesOneFromTheEmptyText)
{
    NotesTab &notes = *view().notes();
    EXPECT_EQ(notes.list()->count(), 0);
    EXPECT_TRUE(notes.emptyState()->isVisible());
    EXPECT_EQ(notes.emptyState()->title(),
              QStringLiteral("No notes yet. Capture the next spark of inspiration here."));
    notes.emptyState()->actionButton()->click();
    ASSERT_EQ(m_db.count(Tables::notes), 1);
    EXPECT_EQ(notes.list()->count(), 1);
    EXPECT_TRUE(notes.editor()->isVisible());
    EXPECT_EQ(notes.list()->item(0)->text(), QStringLiteral("Untitled note"));
}

TEST_F(IdeasViewTest, DeleteAsksWithTheTitle)
{
    const QString id = addNote(QStringLiteral("Sect rules"));
    NotesTab &notes = *view().notes();
    QString asked;
    bool answer = false;
    // Both locals are captured by reference: flipping answer later turns the same handler from
    // refusing to confirming, and asked keeps the latest question's text.
    const DestructiveAnswer answers([&](const DestructiveQuestion &question) {
        asked = question.text;
        return answer;
    });
    notes.editor()->deleteButton()->click();
    EXPECT_EQ(asked, QStringLiteral("Delete \"Sect rules\"?"));
    EXPECT_TRUE(m_db.get(Tables::notes, id).has_value());
    answer = true;
    notes.editor()->deleteButton()->click();
    EXPECT_FALSE(m_db.get(Tables::notes, id).has_value());
    EXPECT_EQ(notes.list()->count(), 0);
}

TEST_F(IdeasViewTest, WithoutABookTheTabSaysWhereToStart)
{
    // This must come before the first view() call, so that the view starts without a book.
    m_currentBook.setId(std::nullopt);
    NotesTab &notes = *view().notes();
    EXPECT_FALSE(notes.list()->isVisible());
    EXPECT_FALSE(notes.session().createNote());
}

TEST_F(IdeasViewTest, ARequestedNoteOpensInTheEditor)
{
    addNote(QStringLiteral("One"));
    const QString two = addNote(QStringLiteral("Two"));
    // The request carries the page name and the note's id; both the session and the list's current
    // row must follow it.
    view().enter({QStringLiteral("ideas"), two});
    EXPECT_EQ(view().notes()->session().openId(), two);
    EXPECT_EQ(view().notes()->list()->currentItem()->text(), QStringLiteral("Two"));
}

} // namespace
} // namespace tessaly::test
