/*
 * Checks the graph model without any window: where nodes are laid out, how drags are confined,
 * what is kept when the characters change, and which lines and colours result. Automatic places
 * lie on an ellipse around (340, 250), reaching 210 sideways and 165 up and down, with the first
 * character at the right and the rest at equal angles.
 */
#include "storybible/relationshipgraph.h"

#include "app/i18n.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

Record character(const char *id, const char *role = "protagonist")
{
    return Record{{"id", id}, {"name", std::string("N") + id}, {"role", role}};
}

Record relation(const char *id, const char *from, const char *to, Record types)
{
    return Record{{"id", id}, {"characterId", from}, {"relatedCharacterId", to}, {"types", std::move(types)}};
}

// Expected places are rounded to one decimal, so an exact comparison would fail.
void expectNear(const QPointF &actual, const QPointF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 0.05) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), 0.05) << "y";
}

TEST(RelationshipGraphTest, ThreeCharactersSitAtAThirdOfATurnEach)
{
    RelationshipGraph graph;
    graph.setCharacters({character("a"), character("b"), character("c")});
    expectNear(graph.positionOf("a"), {550, 250});
    // b is at 120 degrees: 340 + 210 * cos = 235 and 250 + 165 * sin = 392.9.
    expectNear(graph.positionOf("b"), {235, 392.9});
    expectNear(graph.positionOf("c"), {235, 107.1});
    // An id the graph does not hold yields the centre.
    expectNear(graph.positionOf("unknown"), {340, 250});
}

TEST(RelationshipGraphTest, DraggedNodesStayInsideTheBox)
{
    RelationshipGraph graph;
    graph.setCharacters({character("a")});
    // x is held to 70..620 and y to 70..470, each by itself: {1000, 10} becomes {620, 70}.
    const std::pair<QPointF, QPointF> cases[] = {{{-40, 900}, {70, 470}},
                                                 {{1000, 10}, {620, 70}},
                                                 {{69.9, 470.1}, {70, 470}},
                                                 {{300, 200}, {300, 200}}};
    for (const auto &[wanted, placed] : cases) {
        EXPECT_EQ(graph.moveNode("a", wanted), placed);
        EXPECT_EQ(graph.positionOf("a"), placed);
    }
}

TEST(RelationshipGraphTest, ExistingNodesKeepTheirPlaceNewOnesAreLaidOutNoneDropsAll)
{
    RelationshipGraph graph;
    graph.setCharacters({character("a"), character("b")});
    graph.moveNode("a", {100, 100});
    graph.setCharacters({character("a"), character("b"), character("c"), character("d")});
    EXPECT_EQ(graph.positionOf("a"), QPointF(100, 100));
    expectNear(graph.positionOf("b"), {130, 250}); // kept from the layout of two
    expectNear(graph.positionOf("c"), RelationshipGraph::autoLayoutPosition(2, 4));
    // Index 3 of 4 is three quarters of a turn: 250 - 165 = 85.
    expectNear(graph.positionOf("d"), {340, 85});

    graph.autoLayout();
    expectNear(graph.positionOf("a"), {550, 250});

    graph.moveNode("a", {100, 100});
    // An empty list forgets the dragged places, so a returns to the first place of the layout.
    graph.setCharacters({});
    graph.setCharacters({character("a"), character("b")});
    expectNear(graph.positionOf("a"), {550, 250});
}

TEST(RelationshipGraphTest, OneLinePerRelationColouredByItsFirstType)
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    RelationshipGraph graph;
    graph.setCharacters({character("a"), character("b", "antagonist")});
    graph.moveNode("a", {100, 100});
    graph.moveNode("b", {300, 200});
    // r3 gets no line because its other end is not among the characters; r4 has a single type
    // instead of a list and still counts.
    const std::vector<RelationshipGraph::Line> lines = graph.lines(
        {relation("r1", "a", "b", {"enemy", "lover"}), relation("r2", "b", "a", Record::array()),
         relation("r3", "a", "gone", {"friend"}),
         Record{{"id", "r4"}, {"characterId", "a"}, {"relatedCharacterId", "b"}, {"type", "family"}}});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].relationId, "r1");
    EXPECT_EQ(lines[0].type, "enemy");
    EXPECT_EQ(lines[0].colour, QColor(0xE8, 0x5A, 0x47));
    EXPECT_EQ(lines[0].label, "Enemy");
    EXPECT_EQ(lines[0].from, QPointF(100, 100));
    EXPECT_EQ(lines[0].to, QPointF(300, 200));
    // The middle of the line is (200, 150); the label sits 8 above it.
    EXPECT_EQ(lines[0].labelBaseline, QPointF(200, 142));

    EXPECT_EQ(lines[1].relationId, "r2");
    EXPECT_EQ(lines[1].from, QPointF(300, 200));
    // An empty list of types falls back to other, with its grey.
    EXPECT_EQ(lines[1].type, "other");
    EXPECT_EQ(lines[1].colour, QColor(0x8C, 0x8C, 0x8C));
    EXPECT_EQ(lines[1].label, QString::fromUtf8("其他"));

    EXPECT_EQ(lines[2].type, "family");
}

TEST(RelationshipGraphTest, NodesCarryNameAndRoleColour)
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    RelationshipGraph graph;
    graph.setCharacters({character("a", "antagonist"), Record{{"id", "b"}, {"name", "  "}, {"role", "odd"}}});
    const std::vector<RelationshipGraph::Node> nodes = graph.nodes();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].name, "Na");
    EXPECT_EQ(nodes[0].colour, QColor(0xE0, 0x6C, 0x86));
    EXPECT_EQ(nodes[1].name, "Untitled character");
    // A role outside the known ones still yields a colour that can be drawn.
    EXPECT_TRUE(nodes[1].colour.isValid());
}

} // namespace
} // namespace tessaly
