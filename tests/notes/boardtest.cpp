/*
 * Pins down the board's arithmetic and card rules as plain functions, without a window or a
 * database. The geometry tests convert between screen pixels and the board's plane: distances are
 * divided by the zoom, and the pan is taken off first. The card tests follow a record through
 * filtering and id order, then drawing order, and at last the texts and tags its face shows.
 */
#include "notes/boardcards.h"
#include "notes/boardgeometry.h"

#include "app/i18n.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

using namespace BoardGeometry;

TEST(BoardGeometry, WheelStepsRoundAndStopAtTheLimits)
{
    // A positive wheel delta zooms out by a tenth and a negative one zooms in, within 0.6 to 1.8.
    // At a limit the value stays as it is.
    EXPECT_DOUBLE_EQ(zoomAfterWheel(1.0, 120), 0.9);
    EXPECT_DOUBLE_EQ(zoomAfterWheel(1.0, -120), 1.1);
    EXPECT_DOUBLE_EQ(zoomAfterWheel(0.7, 120), 0.6);
    EXPECT_DOUBLE_EQ(zoomAfterWheel(0.6, 120), 0.6);
    EXPECT_DOUBLE_EQ(zoomAfterWheel(1.8, -120), 1.8);
    double zoom = 1.0;
    // Only the sign of the delta counts: -1 is as full a step as -120, so three of them lead from
    // 1.0 to 1.3.
    for (int i = 0; i < 3; ++i)
        zoom = zoomAfterWheel(zoom, -1);
    EXPECT_DOUBLE_EQ(zoom, 1.3); // no drift from adding tenths
    EXPECT_EQ(zoomPercent(zoom), 130);
}

TEST(BoardGeometry, NewCardsLandSixtyScreenPixelsIntoTheViewport)
{
    // The plane position is (60 - pan) / zoom on each axis. With zoom 1.5 and pan -30 that is 90 /
    // 1.5 = 60; with zoom 0.6 and no pan it is 60 / 0.6 = 100.
    EXPECT_EQ(newCardPosition(1.0, {0, 0}), QPoint(60, 60));
    EXPECT_EQ(newCardPosition(0.6, {0, 0}), QPoint(100, 100));
    EXPECT_EQ(newCardPosition(1.0, {-300, 100}), QPoint(360, -40));
    EXPECT_EQ(newCardPosition(1.5, {-30, -30}), QPoint(60, 60));
}

TEST(BoardGeometry, ANewCardGoesWhereNoCardHidesIt)
{
    const QSize size(280, 180);
    const QRect visible(0, 0, 1200, 720);
    EXPECT_EQ(freeCardPosition({60, 60}, size, {}, visible), QPoint(60, 60));
    EXPECT_EQ(freeCardPosition({60, 60}, size, {QRect(400, 400, 280, 180)}, visible), QPoint(60, 60));

    // Something lies there: the first free place row by row, inside the visible plane.
    const std::vector<QRect> taken{QRect(60, 60, 280, 180), QRect(340, 60, 280, 180)};
    const QPoint free = freeCardPosition({60, 60}, size, taken, visible);
    for (const QRect &other : taken)
        EXPECT_FALSE(other.intersects(QRect(free, size))) << free.x() << ',' << free.y();
    EXPECT_TRUE(visible.contains(QRect(free, size)));
    EXPECT_EQ(free.y(), 60);

    // No room left in view: a step down the diagonal from every card's corner.
    const std::vector<QRect> full{QRect(0, 0, 1200, 720), QRect(60, 60, 280, 180), QRect(84, 84, 280, 180)};
    EXPECT_EQ(freeCardPosition({60, 60}, size, full, visible), QPoint(108, 108));
    // The visible origin is -pan / zoom, here 100 / 0.5 = 200 and -50 / 0.5 = -100. The size is
    // divided too, so half zoom shows twice the width and height.
    EXPECT_EQ(visiblePlane({900, 720}, 0.5, {-100, 50}), QRect(200, -100, 1800, 1440));
}

TEST(BoardGeometry, MovesFollowThePointerWithoutLimits)
{
    EXPECT_EQ(movedPosition({40, 40}, {-100, -250}, 1.0), QPoint(-60, -210));
    // 300 screen pixels at zoom 0.6 are 500 on the plane, hence 1900 + 500 and 1300 + 500.
    EXPECT_EQ(movedPosition({1900, 1300}, {300, 300}, 0.6), QPoint(2400, 1800));
    // The exact result is (-2.5, 2.5); rounding goes towards the larger number on both sides of
    // zero.
    EXPECT_EQ(movedPosition({0, 0}, {-5, 5}, 2.0), QPoint(-2, 3)); // halves round up
}

TEST(BoardGeometry, ResizingStopsAtTheMinimum)
{
    // Width and height are held at 180 and 140 separately from the pointer; the last case stays
    // just above both and passes unchanged.
    EXPECT_EQ(resizedSize({280, 180}, {-500, -500}, 1.0), QSize(180, 140));
    EXPECT_EQ(resizedSize({280, 180}, {60, 30}, 0.6), QSize(380, 230));
    EXPECT_EQ(resizedSize({280, 180}, {-90, -35}, 1.0), QSize(190, 145));
}

Record card(const char *id, const char *type, const char *color = "gold")
{
    return Record{{"id", id},      {"type", type}, {"title", ""},    {"content", ""},
                  {"caption", ""}, {"url", ""},    {"color", color}, {"tags", Record::array()}};
}

TEST(BoardCards, SearchCoversEveryTextAndTheColourMustMatch)
{
    Record linked = card("b", "link", "blue");
    linked["url"] = "https://Example.org/Sword";
    linked["tags"] = textList({"Weapons"});
    // Matching ignores case: the stored address has a capital E and S, the search text has none.
    EXPECT_TRUE(cardPasses(linked, {QStringLiteral("example.org/sw"), {}}));
    EXPECT_TRUE(cardPasses(linked, {QStringLiteral("org/sword weapons"), {}})); // joined with spaces
    EXPECT_FALSE(cardPasses(linked, {{}, QStringLiteral("gold")}));
    EXPECT_TRUE(cardPasses(linked, {{}, QStringLiteral("blue")}));
}

TEST(BoardCards, DrawnInAscendingIdOrder)
{
    const std::vector<Record> cards = {card("c", "text"), card("a", "text", "red"), card("b", "text")};
    const std::vector<Record> shown = arrangeCards(cards, {{}, QStringLiteral("gold")});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(textField(shown[0], "id"), QStringLiteral("b"));
    EXPECT_EQ(textField(shown[1], "id"), QStringLiteral("c"));
}

TEST(BoardCards, TheSelectedCardIsDrawnOverEveryOther)
{
    const std::vector<Record> shown = {card("a", "text"), card("b", "text"), card("c", "text")};
    // The result holds indices into shown, last one on top. The selected card moves to the end and
    // the others keep their order; an unknown id changes nothing.
    EXPECT_EQ(drawingOrder(shown, QStringLiteral("a")), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(drawingOrder(shown, QStringLiteral("gone")), (std::vector<int>{0, 1, 2}));
}

TEST(BoardCards, FacesShowWhatTheirTypeShows)
{
    // The expected texts are translated ones, so the language must be fixed before a face is made.
    I18n::instance().setLanguage(QStringLiteral("en"));
    Record link = card("l", "link");
    link["content"] = "A description";
    CardFace face = cardFace(link, false);
    EXPECT_EQ(face.title, QStringLiteral("Link card"));
    EXPECT_EQ(face.body, QStringLiteral("Paste a link and it will appear here."));
    link["url"] = "https://example.org";
    EXPECT_EQ(cardFace(link, false).body, QStringLiteral("https://example.org")); // never the description

    Record image = card("i", "image");
    image["caption"] = "Moonlit pass";
    image["tags"] = textList({"a", "b", "c"});
    // The second argument decides whether an image card shows its picture. Three tags go in, but
    // only the first two come out, each with a # in front.
    face = cardFace(image, true);
    EXPECT_TRUE(face.showsImage);
    EXPECT_EQ(face.body, QStringLiteral("Moonlit pass"));
    EXPECT_EQ(face.tags, QStringList({"#a", "#b"}));
    EXPECT_FALSE(cardFace(image, false).showsImage);

    face = cardFace(card("t", "text"), false);
    EXPECT_EQ(face.title, QStringLiteral("Text card"));
    EXPECT_EQ(face.body, QStringLiteral("This card does not have content yet."));
    // The same untitled card is named by its type on its face but gets a neutral name in a
    // question.
    EXPECT_EQ(cardTitleForQuestion(card("t", "text")), QStringLiteral("Untitled card"));
}

} // namespace
} // namespace tessaly
