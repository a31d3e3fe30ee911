/*
 * Tests RelationshipGraphView alone, on records built in memory. Positions, lines and labels are
 * read from the scene and the graph behind it. Where the picture itself matters, the window is
 * grabbed from the screen and single pixels are compared with the background or line colour. Those
 * tests, and the one that clicks, first give the view a size and wait until its window is exposed,
 * and they map scene positions to the viewport before using them.
 */
#include "storybible/ui/relationshipgraphview.h"

#include "app/i18n.h"
#include "app/ui/downloadtarget.h"
#include "storybible/ui/graphlinesitem.h"
#include "storybible/ui/graphnodeitem.h"
#include "testsupport.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tessaly {
namespace {

std::vector<Record> threeCharacters()
{
    return {Record{{"id", "a"}, {"name", "林動"}, {"role", "protagonist"}},
            Record{{"id", "b"}, {"name", "蕭炎"}, {"role", "antagonist"}},
            Record{{"id", "c"}, {"name", ""}, {"role", "minor"}}};
}

// r1 and r2 join a and b in opposite directions, and r2 has no type. With r3 from c to a, node a
// is an end of all three lines.
std::vector<Record> relations()
{
    return {
        Record{{"id", "r1"}, {"characterId", "a"}, {"relatedCharacterId", "b"}, {"types", {"enemy"}}},
        Record{{"id", "r2"}, {"characterId", "b"}, {"relatedCharacterId", "a"}, {"types", Record::array()}},
        Record{{"id", "r3"}, {"characterId", "c"}, {"relatedCharacterId", "a"}, {"types", {"friend"}}}};
}

// Collects the scene's items of one class, lowest first. The cast also accepts derived classes and
// skips everything else.
template <typename Item> std::vector<Item *> itemsOf(const QGraphicsScene &scene)
{
    std::vector<Item *> found;
    for (QGraphicsItem *item : scene.items(Qt::AscendingOrder))
        if (auto *typed = dynamic_cast<Item *>(item))
            found.push_back(typed);
    return found;
}

// Gives null for an id that is not drawn. Tests call it again after setGraph() instead of keeping
// a pointer, since the items may have been replaced.
GraphNodeItem *node(const RelationshipGraphView &view, const QString &id)
{
    for (GraphNodeItem *item : itemsOf<GraphNodeItem>(*view.scene()))
        if (item->id() == id)
            return item;
    return nullptr;
}

// Counts the paints of a widget.
class PaintCount final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += int(event->type() == QEvent::Paint);
        // Passes the event on, so the widget still paints while it is counted.
        return false;
    }
    int count = 0;
};

class RelationshipGraphViewTest : public ::testing::Test
{
protected:
    // The label "Enemy" and the text of the empty graph are compared in English, so the language
    // is set before each test.
    void SetUp() override { I18n::instance().setLanguage(QStringLiteral("en")); }
};

TEST_F(RelationshipGraphViewTest, WithoutRelationsShowsOnlyTheEmptyText)
{
    RelationshipGraphView view;
    view.setGraph(threeCharacters(), {});
    const std::vector<QGraphicsSimpleTextItem *> texts = itemsOf<QGraphicsSimpleTextItem>(*view.scene());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text(), "Add relationship records to generate the graph.");
    EXPECT_TRUE(itemsOf<GraphNodeItem>(*view.scene()).empty());
    EXPECT_EQ(view.linesItem(), nullptr);
}

TEST_F(RelationshipGraphViewTest, DrawsEveryRelationAndKeepsLinesOnDraggedNodes)
{
    RelationshipGraphView view;
    view.setGraph(threeCharacters(), relations());
    EXPECT_EQ(itemsOf<GraphNodeItem>(*view.scene()).size(), 3u);
    const GraphLinesItem *lines = view.linesItem();
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->lineCount(), 3);
    QStringList labels;
    for (int i = 0; i < lines->lineCount(); ++i)
        labels.append(lines->line(i).label);
    // The labels follow the order of the relations. The second has no type and takes 其他, even with
    // English set.
    EXPECT_EQ(labels, (QStringList{"Enemy", QString::fromUtf8("其他"), "Friend"}));

    GraphNodeItem *a = node(view, "a");
    ASSERT_NE(a, nullptr);
    a->setPos(900, -30);
    // The box is 690 by 540, half the exported size. A node is kept 70 inside it, so x 900 becomes
    // 690 - 70 = 620 and y -30 becomes 70.
    EXPECT_EQ(a->pos(), QPointF(620, 70));
    EXPECT_EQ(view.graph().positionOf("a"), QPointF(620, 70));
    // Counts both ends of each line. Node a is at exactly one end of each of the three, so 3 means
    // that all of them followed it.
    int ending = 0;
    for (int i = 0; i < lines->lineCount(); ++i)
        ending += int(lines->line(i).from == QPointF(620, 70)) + int(lines->line(i).to == QPointF(620, 70));
    EXPECT_EQ(ending, 3);
    EXPECT_EQ(lines->line(0).labelBaseline,
              (QPointF(620, 70) + view.graph().positionOf("b")) / 2 - QPointF(0, 8));

    // New data keeps the place; auto layout puts it back.
    view.setGraph(threeCharacters(), relations());
    EXPECT_EQ(node(view, "a")->pos(), QPointF(620, 70));
    // The buttons are told apart by their place among the view's children: the first is auto
    // layout, the second the export.
    view.findChildren<QPushButton *>()[0]->click();
    EXPECT_NEAR(node(view, "a")->pos().x(), 550, 1e-9);
}

TEST_F(RelationshipGraphViewTest, DraggingANodeMovesOnlyItsLinesAndRepaintsWhereTheyWere)
{
    RelationshipGraphView view;
    view.resize(760, 620);
    view.setGraph(threeCharacters(), relations());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const GraphLinesItem *lines = view.linesItem();
    // Copies of the two lines between a and b, taken before the drag, to compare with once c has
    // moved.
    const RelationshipGraph::Line ab = lines->line(0);
    const RelationshipGraph::Line ba = lines->line(1);
    const QPointF a = view.graph().positionOf("a");
    auto *graphView = view.findChild<QGraphicsView *>();
    PaintCount paints;
    graphView->viewport()->installEventFilter(&paints);
    // Two steps of one drag, each painted: the first sets the other lines aside, the second only
    // repaints where the node's lines were and are.
    GraphNodeItem *c = node(view, "c");
    const QPointF to(500, 420);
    for (const QPointF step : {QPointF(150, 400), to}) {
        // Read before the move, so that only a later paint ends the wait. Without a paint between
        // them, the two steps could merge into one repaint.
        const int painted = paints.count;
        c->setPos(step);
        ASSERT_TRUE(test::waitFor([&] { return paints.count > painted; }));
    }

    EXPECT_EQ(lines->line(2).from, to);
    EXPECT_EQ(lines->line(2).to, a);
    EXPECT_EQ(lines->line(2).labelBaseline, (to + a) / 2 - QPointF(0, 8));
    for (const auto &[index, before] : {std::pair{0, ab}, std::pair{1, ba}}) {
        EXPECT_EQ(lines->line(index).from, before.from);
        EXPECT_EQ(lines->line(index).to, before.to);
        EXPECT_EQ(lines->line(index).labelBaseline, before.labelBaseline);
    }
    // What the window shows, not a fresh rendering: a stale picture or a short repaint shows here.
    const QImage shown = view.screen()->grabWindow(view.winId()).toImage();
    const auto colourAt = [&](QPointF scene) {
        return shown.pixelColor(graphView->viewport()->mapTo(&view, graphView->mapFromScene(scene)));
    };
    // The box's background: a sampled pixel of this colour has nothing drawn over it.
    const QColor box(0x1f, 0x1b, 0x17);
    // Samples three tenths of the way from c to a, between c's disc and the label at the middle.
    // The line of the first step must be gone there, and the line from the final place must show.
    EXPECT_EQ(colourAt(QPointF(150, 400) + (a - QPointF(150, 400)) * 0.3), box);
    EXPECT_NE(colourAt(to + (a - to) * 0.3), box);
    EXPECT_NE(colourAt(ab.from + (ab.to - ab.from) * 0.3), box);
    // The dragged node shows where it went, not where it was; the still ones where they stand.
    EXPECT_NE(colourAt(to + QPointF(GraphNodeItem::radius - 4, 0)), box);
    // Four units inside the edge of where the disc stood after the first step; background here
    // means that no remnant was left.
    EXPECT_EQ(colourAt(QPointF(150, 400) + QPointF(GraphNodeItem::radius - 4, 0)), box);
    EXPECT_NE(colourAt(a + QPointF(GraphNodeItem::radius - 4, 0)), box);

    // Dragging another node puts the first back among the still ones, where it was left.
    const QPointF b = view.graph().positionOf("b");
    const int painted = paints.count;
    // Moves b down by 60. The samples below look for it at the new place and for background at the
    // old one.
    node(view, "b")->setPos(b + QPointF(0, 60));
    ASSERT_TRUE(test::waitFor([&] { return paints.count > painted; }));
    const QImage after = view.screen()->grabWindow(view.winId()).toImage();
    const auto colourAfter = [&](QPointF scene) {
        return after.pixelColor(graphView->viewport()->mapTo(&view, graphView->mapFromScene(scene)));
    };
    EXPECT_NE(colourAfter(to + QPointF(GraphNodeItem::radius - 4, 0)), box);
    EXPECT_NE(colourAfter(b + QPointF(GraphNodeItem::radius - 4, 60)), box);
    EXPECT_EQ(colourAfter(b + QPointF(GraphNodeItem::radius - 4, 0)), box);
}

// A line leaving a node downwards passes behind the node's name, not through its letters.
TEST_F(RelationshipGraphViewTest, LinesPassBehindNames)
{
    RelationshipGraphView view;
    view.resize(760, 620);
    view.setGraph(threeCharacters(), relations());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QPointF above(300, 150);
    // With a 300 above b at the same x, their lines run straight down through the name under a.
    // Node c is moved well to the side.
    node(view, "a")->setPos(above);
    node(view, "b")->setPos(above + QPointF(0, 300));
    node(view, "c")->setPos(QPointF(600, 500));
    auto *graphView = view.findChild<QGraphicsView *>();
    QCoreApplication::processEvents();
    const QImage shown = view.screen()->grabWindow(view.winId()).toImage();
    const auto colourAt = [&](QPointF scene) {
        return shown.pixelColor(graphView->viewport()->mapTo(&view, graphView->mapFromScene(scene)));
    };
    // Takes the line's colour halfway between the nodes. If this point missed the line, no pixel
    // of the name would match it and the count below would be zero for the wrong reason.
    const QColor line = colourAt(above + QPointF(0, 150));
    ASSERT_NE(line, GraphNodeItem::ground());
    // Down the line through the name's band: letters and their ground, never the line.
    int crossings = 0;
    // Samples 14 rows, from 4 to 17 below the disc's edge, where the name stands.
    for (int y = 4; y < 18; ++y)
        crossings += int(colourAt(above + QPointF(0, GraphNodeItem::radius + y)) == line);
    EXPECT_EQ(crossings, 0);
}

TEST_F(RelationshipGraphViewTest, ClickingANodeActivatesItsCharacter)
{
    RelationshipGraphView view;
    view.resize(760, 620);
    view.setGraph(threeCharacters(), relations());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy activated(&view, &RelationshipGraphView::characterActivated);
    auto *graphView = view.findChild<QGraphicsView *>();
    // The click goes to the viewport, which receives a graphics view's mouse events, so the node's
    // scene position is first mapped to viewport coordinates.
    const QPoint at = graphView->mapFromScene(view.graph().positionOf("b"));
    QTest::mouseClick(graphView->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toString(), "b");
}

TEST_F(RelationshipGraphViewTest, ExportsTheBoxAtTwiceItsSize)
{
    RelationshipGraphView view;
    view.setGraph(threeCharacters(), relations());
    QTemporaryDir dir;
    QString suggested;
    // Answers the question for a target file, recording the suggested path and sending the export
    // to the temporary directory.
    const DownloadTargetAnswer answer([&](const QString &path) {
        suggested = path;
        return dir.filePath(QStringLiteral("graph.png"));
    });
    view.findChildren<QPushButton *>()[1]->click();
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/character-graph.png")));
    const QImage image(dir.filePath(QStringLiteral("graph.png")));
    // Twice the box of 690 by 540. The view has not been shown, so the export must not depend on a
    // visible window or its size.
    ASSERT_EQ(image.size(), QSize(1380, 1080));
    EXPECT_EQ(image.pixelColor(4, 4), QColor(0x1f, 0x1b, 0x17)); // the box's own background
}

} // namespace
} // namespace tessaly
