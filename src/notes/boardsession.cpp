/*
 * Keeps one book's cards in memory, writes changes to them to the database and derives what a
 * canvas draws. readCards() fills m_all; arrange() builds m_shown and m_places from it, entry i of
 * one belonging to entry i of the other. Card writes run under LiveQuery::OwnWrite on the cards
 * query, after which the method patches m_all itself. Moves and resizes go the other way round:
 * placeCard() changes memory first and storePlacement() writes later. The other changes call
 * storePlacement() before their own write, so at most one card waits.
 */
#include "notes/boardsession.h"

#include "app/downscaledimage.h"
#include "notes/boardgeometry.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/deletions.h"
#include "store/livequery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "store/transaction.h"

#include <algorithm>

namespace tessaly {

namespace {

const QString saveFailedKey = QStringLiteral("inspiration.saveFailed");
const QString deleteFailedKey = QStringLiteral("common.deleteFailed");
const QString ownerType = QStringLiteral("inspiration");

void touch(Record &record)
{
    record["updatedAt"] = toUtf8(Clock::nowIso());
}

// The card of the id, found without converting every id passed on the way: a drag looks up its
// card on each pointer movement.
template <typename Cards> auto findCard(Cards &cards, const QString &cardId)
{
    const std::string id = toUtf8(cardId);
    return std::find_if(cards.begin(), cards.end(), [&id](const Record &card) {
        const auto field = card.find("id");
        // get_ref() throws on a value of another type, so a card whose id is missing or no string
        // is passed over first.
        return field != card.end() && field->is_string() &&
               field->template get_ref<const std::string &>() == id;
    });
}

} // namespace

BoardSession::BoardSession(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
    m_placementTimer = new QTimer(this);
    m_placementTimer->setSingleShot(true);
    m_placementTimer->setInterval(placementDelay);
    connect(m_placementTimer, &QTimer::timeout, this, &BoardSession::storePlacement);
    m_cards = new LiveQuery(
        db, {Tables::inspirationCards}, [this] { readCards(); }, this);
    m_images = new LiveQuery(
        db, {Tables::assets}, [this] { readImages(); }, this);
}

BoardSession::~BoardSession()
{
    // The timer and the queries are children of this object and still exist here. The database
    // must outlive the session for this last write.
    storePlacement();
}

void BoardSession::setBook(const std::optional<QString> &bookId)
{
    if (bookId == m_bookId)
        return;
    // The waiting card is looked up in m_all, which still holds the old book's cards; after a read
    // of the new book it could not be found.
    storePlacement();
    m_bookId = bookId;
    m_chosen.clear();
    m_cards->refresh();
}

void BoardSession::readCards()
{
    // A read would put back the stored place of a card still being dragged.
    storePlacement();
    m_all = m_bookId ? m_db.where(Tables::inspirationCards, QStringLiteral("bookId"), toUtf8(*m_bookId))
                     : std::vector<Record>{};
    arrange();
}

void BoardSession::readImages()
{
    // Refilled from all assets of the owner type, whatever the book. A picture that does not
    // decode gets no entry, so imageOf() returns a null image for it.
    m_pictures.clear();
    for (const Record &asset : m_db.where(Tables::assets, QStringLiteral("ownerType"), toUtf8(ownerType))) {
        const QImage picture = DownscaledImage::decodeDataUrl(textField(asset, "data"));
        if (!picture.isNull())
            m_pictures.insert(textField(asset, "id"), picture);
    }
    Q_EMIT imagesChanged();
}

void BoardSession::arrange()
{
    m_shown = arrangeCards(m_all, m_filter);
    m_places.clear();
    m_places.reserve(m_shown.size());
    for (const Record &card : m_shown)
        m_places.push_back(planeRectOf(card));
    Q_EMIT cardsChanged();
}

void BoardSession::setFilter(const BoardFilter &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    arrange();
}

QRect BoardSession::planeRectOf(const Record &card)
{
    // A card holding only x = 100 lies at (100, 40) and measures 280 by 180.
    return QRect(int(integerField(card, "x", 40)), int(integerField(card, "y", 40)),
                 int(integerField(card, "width", 280)), int(integerField(card, "height", 180)));
}

QImage BoardSession::imageOf(const Record &card) const
{
    return m_pictures.value(textField(card, "imageAssetId"));
}

Record *BoardSession::cardById(const QString &cardId)
{
    const auto found = findCard(m_all, cardId);
    return found == m_all.end() ? nullptr : &*found;
}

QString BoardSession::selectedId() const
{
    // Searches m_all, not m_shown, so a chosen card stays selected while the filter hides it.
    if (!m_chosen.isEmpty() && findCard(m_all, m_chosen) != m_all.end())
        return m_chosen;
    return m_shown.empty() ? QString() : textField(m_shown.front(), "id");
}

const Record *BoardSession::selectedCard() const
{
    // The pointer leads into m_all and holds only until that list is next read, extended or
    // shortened.
    const auto found = findCard(m_all, selectedId());
    return found == m_all.end() ? nullptr : &*found;
}

void BoardSession::select(const QString &cardId)
{
    if (cardId == m_chosen)
        return;
    m_chosen = cardId;
    Q_EMIT selectionChanged();
}

void BoardSession::selectAll()
{
    for (const Record &card : m_shown)
        select(textField(card, "id"));
}

bool BoardSession::store(Record &card)
{
    touch(card);
    StoreResult result;
    {
        const LiveQuery::OwnWrite own(*m_cards);
        result = m_db.put(Tables::inspirationCards, card);
    }
    return reportWrite(result, saveFailedKey);
}

bool BoardSession::reportWrite(const StoreResult &result, const QString &failureKey)
{
    if (!result.ok())
        Q_EMIT writeFailed(result, failureKey);
    return result.ok();
}

bool BoardSession::addCard(const QString &type, QPoint preferred, const QRect &visiblePlane)
{
    storePlacement();
    if (!m_bookId)
        return false;
    Record card = RecordDefaults::inspirationCard(*m_bookId, type);
    // Every card of the book counts, shown or not: one hidden by the filter comes back.
    std::vector<QRect> taken;
    taken.reserve(m_all.size());
    for (const Record &other : m_all)
        taken.push_back(planeRectOf(other));
    const QPoint position =
        BoardGeometry::freeCardPosition(preferred, planeRectOf(card).size(), taken, visiblePlane);
    card["x"] = position.x();
    card["y"] = position.y();
    if (!store(card))
        return false;
    m_all.push_back(card);
    // Set before arrange(), so slots of cardsChanged already see the new card as selected.
    m_chosen = textField(card, "id");
    arrange();
    Q_EMIT selectionChanged();
    return true;
}

bool BoardSession::moveCard(const QString &cardId, QPoint position)
{
    return placeCard(cardId, [position](Record &card) {
        card["x"] = position.x();
        card["y"] = position.y();
    });
}

bool BoardSession::resizeCard(const QString &cardId, QSize size)
{
    return placeCard(cardId, [size](Record &card) {
        card["width"] = size.width();
        card["height"] = size.height();
    });
}

bool BoardSession::placeCard(const QString &cardId, const std::function<void(Record &)> &change)
{
    Record *card = cardById(cardId);
    if (!card)
        return false;
    // Another card's waiting place is written first, as m_placing holds a single id.
    // storePlacement() only assigns to an element of m_all, so card still points to its record.
    if (cardId != m_placing)
        storePlacement();
    const QRect before = planeRectOf(*card);
    change(*card);
    // The shown copy follows before cardPlaced goes out, so a slot reading shownPlaces() finds the
    // new place.
    replaceShown(*card);
    m_chosen = cardId;
    m_placing = cardId;
    // A running timer is not started again, which would put the write off for as long as the
    // pointer moves. With movements every 16 ms the write comes after about 250 ms with the latest
    // place, and the next movement starts a new wait.
    if (!m_placementTimer->isActive())
        m_placementTimer->start();
    Q_EMIT cardPlaced(before, planeRectOf(*card));
    return true;
}

bool BoardSession::storePlacement()
{
    m_placementTimer->stop();
    Record *card = m_placing.isEmpty() ? nullptr : cardById(m_placing);
    m_placing.clear();
    // Nothing waiting, or a card no longer in m_all, counts as success.
    if (!card)
        return true;
    // store() stamps updatedAt before the outcome is known, so it gets a copy; the card in memory
    // takes the stamp only after success.
    Record placed = *card;
    if (!store(placed))
        return false;
    *card = placed;
    replaceShown(placed);
    return true;
}

void BoardSession::replaceShown(const Record &card)
{
    // Place and size decide neither the filter nor the order: the shown card changes in place.
    const auto shown = findCard(m_shown, textField(card, "id"));
    if (shown == m_shown.end())
        return;
    *shown = card;
    // The offset in m_shown is the index in m_places: the third shown card updates m_places[2].
    m_places[std::size_t(shown - m_shown.begin())] = planeRectOf(card);
}

bool BoardSession::editCard(const QString &cardId, const std::function<void(Record &)> &change)
{
    storePlacement();
    Record *stored = cardById(cardId);
    if (!stored)
        return false;
    // The change runs on a copy, so a refused write leaves m_all as it was.
    Record card = *stored;
    change(card);
    if (!store(card))
        return false;
    *stored = std::move(card);
    m_chosen = cardId;
    arrange();
    return true;
}

bool BoardSession::setImage(const QString &cardId, const DownscaledImage &image)
{
    storePlacement();
    Record *stored = cardById(cardId);
    if (!stored || !image.ok())
        return false;
    Record card = *stored;
    QString assetId = textField(card, "imageAssetId");
    if (assetId.isEmpty())
        assetId = newRecordId();
    const Record asset = image.assetRecord(assetId, ownerType, cardId);
    card["imageAssetId"] = toUtf8(assetId);
    touch(card);
    StoreResult result;
    {
        const LiveQuery::OwnWrite own(*m_cards);
        // Both records go into one transaction, so the card never names an asset whose write
        // failed. The guard covers only the cards query; m_pictures is refilled by readImages()
        // alone.
        result = m_db.transact({Tables::assets, Tables::inspirationCards}, [&](Transaction &tx) {
            tx.put(Tables::assets, asset);
            tx.put(Tables::inspirationCards, card);
        });
    }
    if (!reportWrite(result, saveFailedKey))
        return false;
    *stored = std::move(card);
    m_chosen = cardId;
    arrange();
    return true;
}

bool BoardSession::deleteCard(const QString &cardId)
{
    storePlacement();
    StoreResult result;
    {
        const LiveQuery::OwnWrite own(*m_cards);
        result = Deletions::deleteInspirationCard(m_db, cardId);
    }
    if (!reportWrite(result, deleteFailedKey))
        return false;
    std::erase_if(m_all, [&cardId](const Record &card) { return textField(card, "id") == cardId; });
    // Without a choice selectedId() falls back to the first shown card: deleting b from a, b, c
    // selects a.
    m_chosen.clear();
    arrange();
    return true;
}

bool BoardSession::clearAll()
{
    storePlacement();
    if (!m_bookId)
        return false;
    StoreResult result;
    {
        const LiveQuery::OwnWrite own(*m_cards);
        result = Deletions::clearBoard(m_db, *m_bookId);
    }
    if (!reportWrite(result, deleteFailedKey))
        return false;
    m_all.clear();
    m_chosen.clear();
    arrange();
    return true;
}

} // namespace tessaly
