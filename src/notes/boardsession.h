#pragma once

#include "notes/boardcards.h"
#include "store/record.h"
#include "store/storeresult.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>

#include <chrono>

#include <functional>
#include <optional>
#include <vector>

namespace tessaly {

class Database;
class LiveQuery;
struct DownscaledImage;

// The inspiration cards of the current book: the filtered canvas, the single selected card and
// every change to a card, stored with updatedAt now. A drag moves or resizes a card on every pointer
// movement: that changes the card in memory at once and stores it at most once per placementDelay,
// and at once on storePlacement() (the end of the drag) or before any other change or read, so a
// movement costs no commit and no position is lost.
class BoardSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BoardSession)

public:
    explicit BoardSession(Database &db, QObject *parent = nullptr);
    ~BoardSession() override;

    // The reads of cards and of their pictures, for the view to put to sleep while hidden.
    LiveQuery *cardQuery() const { return m_cards; }
    LiveQuery *imageQuery() const { return m_images; }
    void setBook(const std::optional<QString> &bookId);
    bool hasBook() const { return m_bookId.has_value(); }

    const BoardFilter &filter() const { return m_filter; }
    void setFilter(const BoardFilter &filter);
    // The cards that pass the filter, in drawing order.
    const std::vector<Record> &shown() const { return m_shown; }
    // Where each shown card lies on the plane, in the same order: read on every repaint.
    const std::vector<QRect> &shownPlaces() const { return m_places; }
    // Where the card lies on the plane, with the defaults of a card that never moved.
    static QRect planeRectOf(const Record &card);
    // The picture of an image card; null when it has none or it names no stored asset.
    QImage imageOf(const Record &card) const;

    // The chosen card when it belongs to the book, else the first shown card, else none.
    QString selectedId() const;
    const Record *selectedCard() const;
    void select(const QString &cardId);
    // Makes each shown card the selected one in turn: the last one stays selected.
    void selectAll();

    // Stores a new card of the type at the preferred plane position, or where no card hides it
    // within the visible part of the plane (see BoardGeometry::freeCardPosition), and selects it.
    bool addCard(const QString &type, QPoint preferred, const QRect &visiblePlane = {});
    static constexpr std::chrono::milliseconds placementDelay{250};
    // Place the card in memory and announce it with cardPlaced; the store follows (see above).
    bool moveCard(const QString &cardId, QPoint position);
    bool resizeCard(const QString &cardId, QSize size);
    // Stores the card placed last when its place is not stored yet; false when that store failed.
    bool storePlacement();
    bool placementPending() const { return !m_placing.isEmpty(); }
    // A change of the card editor: stored at once, and the card selected.
    bool editCard(const QString &cardId, const std::function<void(Record &)> &change);
    // Stores the picture as the card's image asset: under the card's asset id when it has one,
    // replacing that picture, else under a new id.
    bool setImage(const QString &cardId, const DownscaledImage &image);
    bool deleteCard(const QString &cardId);
    // Deletes every card of the book, whatever the filter, and the pictures they name.
    bool clearAll();

Q_SIGNALS:
    void cardsChanged();
    // A card moved or changed size: where it lay and where it lies now, on the plane.
    void cardPlaced(const QRect &before, const QRect &after);
    void imagesChanged();
    void selectionChanged();
    // A write was refused; the card stays as it was stored. failureKey names the text to tell.
    void writeFailed(const StoreResult &result, const QString &failureKey);

private:
    void readCards();
    void readImages();
    void arrange();
    Record *cardById(const QString &cardId);
    bool placeCard(const QString &cardId, const std::function<void(Record &)> &change);
    bool store(Record &card);
    bool reportWrite(const StoreResult &result, const QString &failureKey);
    void replaceShown(const Record &card);

    Database &m_db;
    std::optional<QString> m_bookId;
    BoardFilter m_filter;
    std::vector<Record> m_all;
    std::vector<Record> m_shown;
    std::vector<QRect> m_places;
    QHash<QString, QImage> m_pictures;
    QString m_chosen;
    // The card whose place changed in memory and is not stored yet.
    QString m_placing;
    QTimer *m_placementTimer = nullptr;
    LiveQuery *m_cards = nullptr;
    LiveQuery *m_images = nullptr;
};

} // namespace tessaly
