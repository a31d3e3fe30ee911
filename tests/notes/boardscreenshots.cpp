#include "notesfixture.h"

#include "notes/boardgeometry.h"
#include "notes/boardsession.h"
#include "notes/ui/boardcanvas.h"

#include <QDir>
#include <QTest>

namespace tessaly::test {
namespace {

// A picture of the board for review by eye; written only when TESSALY_SCREENSHOT_DIR names a folder.
TEST_F(NotesTest, BoardScreenshotOfNewAndSelectedCards)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSALY_SCREENSHOT_DIR is not set";
    QDir().mkpath(folder);
    const QString below = addCard({{"id", "card-a"}, {"title", "Below, selected"}, {"x", 60}, {"y", 60}});
    addCard({{"id", "card-b"}, {"title", "Above"}, {"x", 160}, {"y", 120}});
    BoardSession board(m_db);
    board.setBook(m_bookId);
    BoardCanvas canvas(board);
    canvas.resize(900, 720);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    // Two new cards asked for at the spot the first card takes.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(board.addCard(QStringLiteral("text"), BoardGeometry::newCardPosition(1.0, {0, 0}),
                                  BoardGeometry::visiblePlane(canvas.size(), 1.0, {0, 0})));
    board.select(below);
    QTest::qWait(50);
    EXPECT_TRUE(canvas.grab().save(QDir(folder).filePath(QStringLiteral("board-new-and-selected.png"))));
}

} // namespace
} // namespace tessaly::test
