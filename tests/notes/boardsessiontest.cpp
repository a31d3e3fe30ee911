/*
 * Tests the session that stands between one book's stored cards and the board that shows them.
 * Most tests add records through the fixture, call board(), which builds the session on first use,
 * and then read the records back to compare memory with storage. Moving and resizing change only
 * the shown cards until the place is stored, so counts of change signals tell a placement from a
 * write. Resetting m_board closes the session, and the next board() call starts a fresh one on the
 * same database.
 */
#include "notesfixture.h"

#include "app/downscaledimage.h"
#include "notes/boardsession.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace tessaly::test {
namespace {

class BoardSessionTest : public NotesTest
{
protected:
    // Built on first use, so a test can store its cards before the session reads them. After
    // m_board.reset() the next call creates another session, which is why code that must not
    // revive a closed one tests m_board itself.
    BoardSession &board()
    {
        if (!m_board) {
            m_board = std::make_unique<BoardSession>(m_db, m_toasts);
            m_board->setBook(m_bookId);
        }
        return *m_board;
    }
    static DownscaledImage picture(QColor color)
    {
        // Wider than the 800 pixels expected of the stored picture, so that downscaling really
        // takes place. The PNG source likewise makes the stored image/jpeg type a proof of
        // re-encoding.
        QImage image(1600, 400, QImage::Format_RGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        DownscaledImage result = DownscaledImage::fromBytes(bytes);
        result.name = QStringLiteral("pass.png");
        return result;
    }
    // Sets only the asset's side of the link. Tests that need the card to point back must also
    // write imageAssetId into the card.
    QString addImageAsset(const QString &cardId)
    {
        const QString assetId = newRecordId();
        EXPECT_TRUE(m_db.put(Tables::assets, Record{{"id", toUtf8(assetId)},
                                                    {"ownerType", "inspiration"},
                                                    {"ownerId", toUtf8(cardId)},
                                                    {"kind", "image"}})
                        .ok());
        return assetId;
    }

    std::unique_ptr<BoardSession> m_board;
};

TEST_F(BoardSessionTest, NewCardIsStoredWhereAskedAndSelected)
{
    ASSERT_TRUE(board().addCard(QStringLiteral("link"), QPoint(100, 100)));
    const QString id = board().selectedId();
    const Record card = stored(Tables::inspirationCards, id);
    EXPECT_EQ(textField(card, "type"), QStringLiteral("link"));
    EXPECT_EQ(textField(card, "bookId"), m_bookId);
    EXPECT_EQ(textField(card, "color"), QStringLiteral("gold"));
    EXPECT_EQ(integerField(card, "x"), 100);
    EXPECT_EQ(integerField(card, "y"), 100);
    EXPECT_EQ(integerField(card, "width"), 280);
    EXPECT_EQ(integerField(card, "height"), 180);
    // The optional references must be present as null, not as empty strings.
    EXPECT_TRUE(card["imageAssetId"].is_null());
    EXPECT_TRUE(card["linkedChapterId"].is_null());
    EXPECT_EQ(textField(card, "createdAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));
}

TEST_F(BoardSessionTest, ANewCardNeverLandsUnderAnother)
{
    // Room for several cards of 280 by 180, so the second one can be moved aside without leaving
    // the view.
    const QRect visible(0, 0, 900, 720);
    ASSERT_TRUE(board().addCard(QStringLiteral("text"), QPoint(60, 60), visible));
    const QString first = board().selectedId();
    // A card hidden by the filter still takes its place.
    board().setFilter({QStringLiteral("nothing matches this"), {}});
    ASSERT_TRUE(board().addCard(QStringLiteral("text"), QPoint(60, 60), visible));
    const QString second = board().selectedId();
    ASSERT_NE(first, second);
    EXPECT_FALSE(BoardSession::planeRectOf(stored(Tables::inspirationCards, first))
                     .intersects(BoardSession::planeRectOf(stored(Tables::inspirationCards, second))));
}

TEST_F(BoardSessionTest, ADragPlacesInMemoryAndStoresOnceWhenAsked)
{
    // The old stamp makes it visible that storing the placement renews updatedAt.
    const QString id = addCard({{"updatedAt", "2026-01-01T00:00:00.000Z"}});
    // Taken after the first read; the final check compares against it to show that the session's
    // own write does not make it read the cards again.
    const int reads = board().cardQuery()->runCount();
    QSignalSpy writes(&m_db, &Database::tablesChanged);
    QSignalSpy placed(&board(), &BoardSession::cardPlaced);
    // The positions are absolute, not steps added up: the last call asks for (-120, -40). Negative
    // coordinates are allowed. No events are processed in this loop, so a timer cannot store the
    // place halfway.
    for (int step = 1; step <= 20; ++step)
        ASSERT_TRUE(board().moveCard(id, QPoint(-6 * step, -2 * step)));
    ASSERT_TRUE(board().resizeCard(id, QSize(300, 200)));
    EXPECT_EQ(writes.count(), 0);
    EXPECT_TRUE(board().placementPending());
    EXPECT_EQ(integerField(board().shown().front(), "x"), -120);
    EXPECT_EQ(integerField(stored(Tables::inspirationCards, id), "x"), 40);
    // Twenty moves and one resize give 21 signals. Each carries the old rectangle first and the
    // new one second, so the first goes from (40, 40) to (-6, -2).
    ASSERT_EQ(placed.count(), 21);
    EXPECT_EQ(placed.at(0).at(0).toRect(), QRect(40, 40, 280, 180));
    EXPECT_EQ(placed.at(0).at(1).toRect(), QRect(-6, -2, 280, 180));
    EXPECT_EQ(placed.last().at(1).toRect(), QRect(-120, -40, 300, 200));

    ASSERT_TRUE(board().storePlacement());
    // With nothing pending the call still succeeds, but the write count must stay at one.
    ASSERT_TRUE(board().storePlacement()); // nothing left to store
    EXPECT_EQ(writes.count(), 1);
    const Record card = stored(Tables::inspirationCards, id);
    EXPECT_EQ(BoardSession::planeRectOf(card), QRect(-120, -40, 300, 200));
    EXPECT_EQ(textField(card, "updatedAt"), QStringLiteral("2026-03-05T10:00:00.000Z"));
    // Lets a queued rerun of the query happen now, so that the count below would reveal it.
    QCoreApplication::processEvents();
    EXPECT_EQ(board().cardQuery()->runCount(), reads);
}

TEST_F(BoardSessionTest, AnUnstoredPlaceIsStoredBeforeItCouldBeLost)
{
    // Each entry is something that happens while a moved card is still unstored. The timer entry
    // does nothing, so there only the passing of time can bring the place into the database.
    const std::vector<std::pair<const char *, std::function<void(const QString &)>>> cases = {
        {"the coalescing timer", [](const QString &) {}},
        {"the session closing", [this](const QString &) { m_board.reset(); }},
        {"another book", [this](const QString &) { board().setBook({}); }},
        {"another card edited",
         [this](const QString &other) {
             board().editCard(other, [](Record &card) { card["title"] = "edited"; });
         }},
        {"another card dragged", [this](const QString &other) { board().moveCard(other, QPoint(1, 1)); }},
        {"a read after an outside write",
         [this](const QString &other) {
             Record card = stored(Tables::inspirationCards, other);
             card["title"] = "outside";
             ASSERT_TRUE(m_db.put(Tables::inspirationCards, card).ok());
             QCoreApplication::processEvents();
         }},
    };
    for (const auto &[name, end] : cases) {
        SCOPED_TRACE(name);
        const QString id = addCard();
        const QString other = addCard();
        // Drops the session of the previous case, so the next board() call reads the two cards
        // just added.
        m_board.reset();
        ASSERT_TRUE(board().moveCard(id, QPoint(500, 600)));
        end(other);
        ASSERT_TRUE(
            waitForValue([&] { return integerField(stored(Tables::inspirationCards, id), "x"); }, 500));
        EXPECT_EQ(integerField(stored(Tables::inspirationCards, id), "y"), 600);
        // Asks the pointer and not board(), which would open a new session after the closing case.
        // With another book set, the card is not among those shown, so the inner check is passed
        // over. Where it is shown, a reread must not have put the old place back.
        if (m_board) {
            const auto shown =
                std::find_if(board().shown().begin(), board().shown().end(),
                             [&id](const Record &card) { return textField(card, "id") == id; });
            if (shown != board().shown().end()) {
                EXPECT_EQ(integerField(*shown, "x"), 500);
            }
        }
    }
}

TEST_F(BoardSessionTest, ClearAllIgnoresTheColourFilterAndTakesThePictures)
{
    const QString gold = addCard();
    const QString red = addCard({{"color", "red"}});
    const QString picture = addImageAsset(red);
    // The asset already names the card as its owner; this adds the reference from the card to the
    // asset, so both directions exist before clearing.
    ASSERT_TRUE(m_db.put(Tables::inspirationCards,
                         [&] {
                             Record card = stored(Tables::inspirationCards, red);
                             card["imageAssetId"] = toUtf8(picture);
                             return card;
                         }())
                    .ok());
    // A card of another book marks the limit of clearAll: the filter is ignored, the book is not.
    Record otherBook = RecordDefaults::inspirationCard(QStringLiteral("another-book"));
    ASSERT_TRUE(m_db.put(Tables::inspirationCards, otherBook).ok());
    // Leaves only the red card in view, so the deletion of the gold one proves that hidden cards
    // are cleared too.
    board().setFilter({{}, QStringLiteral("red")});
    ASSERT_EQ(board().shown().size(), 1u);
    ASSERT_TRUE(board().clearAll());
    EXPECT_FALSE(m_db.get(Tables::inspirationCards, gold).has_value());
    EXPECT_FALSE(m_db.get(Tables::inspirationCards, red).has_value());
    EXPECT_FALSE(m_db.get(Tables::assets, picture).has_value());
    EXPECT_TRUE(m_db.get(Tables::inspirationCards, textField(otherBook, "id")).has_value());
    EXPECT_TRUE(board().shown().empty());
}

TEST_F(BoardSessionTest, APictureReplacesTheOneUnderTheCardsAssetId)
{
    const QString id = addCard({{"type", "image"}});
    ASSERT_TRUE(board().setImage(id, picture(Qt::red)));
    const QString assetId = textField(stored(Tables::inspirationCards, id), "imageAssetId");
    ASSERT_FALSE(assetId.isEmpty());
    const Record asset = stored(Tables::assets, assetId);
    EXPECT_EQ(textField(asset, "ownerType"), QStringLiteral("inspiration"));
    EXPECT_EQ(textField(asset, "ownerId"), id);
    EXPECT_EQ(textField(asset, "kind"), QStringLiteral("image"));
    EXPECT_EQ(textField(asset, "mimeType"), QStringLiteral("image/jpeg"));
    EXPECT_EQ(textField(asset, "name"), QStringLiteral("pass.png"));
    EXPECT_GT(integerField(asset, "size"), 0);
    EXPECT_EQ(DownscaledImage::decodeDataUrl(textField(asset, "data")).width(), 800);

    // The second picture must reuse the asset id: the card's reference stays the same and the
    // table still holds one asset, so no orphan is left behind.
    ASSERT_TRUE(board().setImage(id, picture(Qt::blue)));
    EXPECT_EQ(textField(stored(Tables::inspirationCards, id), "imageAssetId"), assetId);
    EXPECT_EQ(m_db.count(Tables::assets), 1);
    // The decoded picture may not be ready at once, so an empty image is accepted for a while.
    ASSERT_TRUE(waitFor([&] { return !board().imageOf(board().shown().front()).isNull(); }));

    // A picture that carries an error must be refused before anything is written; comparing whole
    // records also catches a changed updatedAt.
    DownscaledImage broken;
    broken.error = DownscaledImage::Error::NotImage;
    const Record before = stored(Tables::inspirationCards, id);
    EXPECT_FALSE(board().setImage(id, broken));
    EXPECT_EQ(stored(Tables::inspirationCards, id), before);
}

TEST_F(BoardSessionTest, DeletingACardTakesItsPictureOnly)
{
    const QString keep = addCard();
    const QString gone = addCard({{"type", "image"}});
    const QString picture = addImageAsset(gone);
    Record card = stored(Tables::inspirationCards, gone);
    card["imageAssetId"] = toUtf8(picture);
    ASSERT_TRUE(m_db.put(Tables::inspirationCards, card).ok());
    // Deleting the selected card must hand the selection to a remaining one, and here only one is
    // left.
    board().select(gone);
    ASSERT_TRUE(board().deleteCard(gone));
    EXPECT_FALSE(m_db.get(Tables::assets, picture).has_value());
    EXPECT_TRUE(m_db.get(Tables::inspirationCards, keep).has_value());
    EXPECT_EQ(board().selectedId(), keep);
}

TEST_F(BoardSessionTest, SelectAllEndsOnTheLastShownCard)
{
    addCard({{"id", "card-1"}});
    addCard({{"id", "card-2"}});
    addCard({{"id", "card-3"}, {"color", "red"}});
    // The red card-3 is last by id but filtered out, so the selection must end on card-2.
    board().setFilter({{}, QStringLiteral("gold")});
    board().selectAll();
    EXPECT_EQ(board().selectedId(), QStringLiteral("card-2"));
}

} // namespace
} // namespace tessaly::test
