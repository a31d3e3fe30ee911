/*
 * Checks that the desk's chapter column opens wide enough and that a dragged width carries over to
 * a newly built desk.
 */
#include "deskviewfixture.h"

#include "store/preferencekeys.h"
#include "writing/ui/deskchaptercolumn.h"

#include <QSplitter>

namespace tessaly::test {
namespace {

using ChapterColumnWidthTest = DeskViewTest;

TEST_F(ChapterColumnWidthTest, OpensWideForLongTitlesAndKeepsTheDraggedWidth)
{
    WritingDeskView &desk = openDesk();
    desk.resize(1920, 1000);
    auto *splitter = desk.findChild<QSplitter *>();
    ASSERT_NE(splitter, nullptr);
    EXPECT_GE(desk.findChild<DeskChapterColumn *>()->width(), 280);

    QList<int> sizes = splitter->sizes();
    // The second pane takes up the difference, so the total stays the same: a column of 300 would
    // cost it 120.
    sizes[1] += sizes[0] - 420;
    sizes[0] = 420;
    splitter->setSizes(sizes);
    // setSizes() does not emit splitterMoved as a drag does, so the signal is sent by hand.
    Q_EMIT splitter->splitterMoved(420, 1);
    m_desk.reset();

    WritingDeskView &again = openDesk();
    again.resize(1920, 1000);
    EXPECT_EQ(again.findChild<QSplitter *>()->sizes().constFirst(), 420);
}

} // namespace
} // namespace tessaly::test
