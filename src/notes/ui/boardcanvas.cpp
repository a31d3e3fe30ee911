/*
 * Draws the shown cards on a plane that can be panned and zoomed, and turns mouse gestures into
 * calls on the session. A plane point lands on screen at m_pan + point * m_zoom, and onScreen()
 * does this for painting and hit tests alike. A press picks the gesture and records its start,
 * movements are measured from there, and endDrag() has the place stored. Card changes come back as
 * session signals that ask for a repaint. paintEvent() places pixmaps from facePixmap(), which
 * calls paintFace() only when no cached face fits.
 */
#include "notes/ui/boardcanvas.h"

#include "app/i18n.h"
#include "notes/boardgeometry.h"
#include "notes/boardsession.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace tessaly {

namespace {

// Lengths on the plane, which scale with the zoom: at zoom 0.5 the handle is 7 pixels wide.
constexpr qreal handleSize = 14;
constexpr qreal deleteSize = 20;
constexpr qreal inset = 12;

QRectF planeRect(const Record &card)
{
    return QRectF(BoardSession::planeRectOf(card));
}

// Whether the card shows what the look (a card without its place) shows; compared field by field,
// as a repaint asks this of every card it draws.
bool sameLook(const Record &card, const Record &look)
{
    std::size_t compared = 0;
    for (auto field = card.begin(); field != card.end(); ++field) {
        if (field.key() == "x" || field.key() == "y" || field.key() == "updatedAt")
            continue;
        const auto other = look.find(field.key());
        if (other == look.end() || *other != field.value())
            return false;
        ++compared;
    }
    // The loop sees only fields the card has; the count catches one it has lost. With 6 fields in
    // the look and 5 matched, the face is outdated.
    return compared == look.size();
}

} // namespace

BoardCanvas::BoardCanvas(BoardSession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("boardCanvas"));
    setMinimumSize(320, BoardGeometry::minimumViewportHeight);
    setMaximumHeight(BoardGeometry::viewportHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(false);
    connect(&session, &BoardSession::cardsChanged, this, [this] {
        // More faces than shown cards means that some belong to cards no longer shown; only then
        // is the set of shown ids built.
        if (m_faces.size() > qsizetype(m_session.shown().size()))
            forgetHiddenFaces();
        update();
    });
    connect(&session, &BoardSession::cardPlaced, this, &BoardCanvas::updatePlaced);
    connect(&session, &BoardSession::imagesChanged, this, qOverload<>(&QWidget::update));
    connect(&session, &BoardSession::selectionChanged, this, qOverload<>(&QWidget::update));
}

void BoardCanvas::setView(double zoom, QPointF pan)
{
    m_pan = pan;
    if (zoom != m_zoom) {
        m_zoom = zoom;
        Q_EMIT zoomChanged(zoom);
    }
    update();
}

QRectF BoardCanvas::cardRect(int index) const
{
    return onScreen(QRectF(m_session.shownPlaces().at(size_t(index))));
}

QRectF BoardCanvas::onScreen(const QRectF &plane) const
{
    // With pan (10, 20) and zoom 0.5, a card at (40, 40) of 280 by 180 lands at (30, 40) and
    // measures 140 by 90.
    return QRectF(m_pan + plane.topLeft() * m_zoom, plane.size() * m_zoom);
}

void BoardCanvas::updatePlaced(const QRect &before, const QRect &after)
{
    // Only where the card was and where it is now; the face is drawn with a pixel to spare.
    update((onScreen(QRectF(before)) | onScreen(QRectF(after))).toAlignedRect().adjusted(-1, -1, 2, 2));
}

QRectF BoardCanvas::deleteButtonRect(int index) const
{
    const QRectF card = cardRect(index);
    const qreal side = deleteSize * m_zoom;
    // Must match where paintFace() draws the cross. For a card at (40, 40), 280 wide, at zoom 1
    // without pan, both give x = 40 + 280 - 20 - 6 = 294 and y = 46.
    return QRectF(card.right() - side - 6 * m_zoom, card.top() + 6 * m_zoom, side, side);
}

QRectF BoardCanvas::resizeHandleRect(int index) const
{
    const QRectF card = cardRect(index);
    const qreal side = handleSize * m_zoom;
    return QRectF(card.right() - side, card.bottom() - side, side, side);
}

int BoardCanvas::cardAt(QPointF point) const
{
    // The topmost card is the last drawn.
    const std::vector<int> order = drawingOrder(m_session.shown(), m_session.selectedId());
    // Walks the order paintEvent() draws in backwards, so a press hits the card seen on top. The
    // result is an index into shown(), not a position in the drawing order.
    const auto top =
        std::find_if(order.rbegin(), order.rend(), [&](int i) { return cardRect(i).contains(point); });
    return top == order.rend() ? -1 : *top;
}

void BoardCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette &colors = palette();
    painter.fillRect(rect(), colors.color(QPalette::AlternateBase));
    // The transform serves the plane's outline only: card pixmaps are already scaled, and
    // cardRect() gives screen positions.
    painter.save();
    painter.translate(m_pan);
    painter.scale(m_zoom, m_zoom);
    painter.setPen(QPen(colors.color(QPalette::Mid), 1, Qt::DashLine));
    painter.setBrush(colors.color(QPalette::Window));
    painter.drawRect(QRectF(QPointF(0, 0), QSizeF(BoardGeometry::plane)));
    painter.restore();

    const std::vector<Record> &cards = m_session.shown();
    if (cards.empty()) {
        painter.setPen(colors.color(QPalette::PlaceholderText));
        painter.drawText(rect().adjusted(40, 0, -40, 0), Qt::AlignCenter | Qt::TextWordWrap,
                         translate(QStringLiteral("inspiration.empty")));
        return;
    }
    const QString selected = m_session.selectedId();
    const QRectF dirty = event->rect();
    for (const int i : drawingOrder(cards, selected)) {
        const QRectF place = cardRect(i);
        // While a card is dragged, cards outside the area asked for by updatePlaced() need no face
        // lookup and no drawing.
        if (place.intersects(dirty))
            painter.drawPixmap(place.topLeft(),
                               facePixmap(cards[size_t(i)], textField(cards[size_t(i)], "id") == selected));
    }
}

QPixmap BoardCanvas::facePixmap(const Record &card, bool selected) const
{
    // A moved card looks the same: its face is drawn once and only placed while it is dragged.
    const QString id = textField(card, "id");
    const qint64 picture = m_session.imageOf(card).cacheKey();
    const qint64 colours = palette().cacheKey();
    // A face holds for one zoom, selection state, picture, palette and look; when one differs, a
    // new face replaces the entry of that id. A picture that arrives later counts as a difference,
    // as a null image has cache key 0.
    const auto cached = m_faces.constFind(id);
    if (cached != m_faces.constEnd() && cached->zoom == m_zoom && cached->selected == selected &&
        cached->picture == picture && cached->colours == colours && sameLook(card, cached->look))
        return cached->pixmap;
    Face face{card, m_zoom, selected, picture, colours, {}};
    // Left out because a drag changes them; sameLook() relies on their absence when it counts
    // fields.
    for (const char *field : {"x", "y", "updatedAt"})
        face.look.erase(field);
    const QSizeF plane = planeRect(card).size();
    // toSize() rounds: 281 units at zoom 0.25 are 70.25 pixels and become 70. The extra pixel
    // keeps the edge.
    face.pixmap = QPixmap((plane * m_zoom).toSize() + QSize(1, 1));
    face.pixmap.fill(Qt::transparent);
    QPainter painter(&face.pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    painter.scale(m_zoom, m_zoom);
    paintFace(painter, card, selected);
    // Ended before the pixmap is copied into the cache, as Qt makes a deep copy while a painter is
    // active on it.
    painter.end();
    m_faces.insert(id, face);
    return face.pixmap;
}

void BoardCanvas::forgetHiddenFaces()
{
    QSet<QString> shown;
    for (const Record &card : m_session.shown())
        shown.insert(textField(card, "id"));
    m_faces.removeIf([&shown](const auto &entry) { return !shown.contains(entry.key()); });
}

void BoardCanvas::paintFace(QPainter &painter, const Record &card, bool selected) const
{
    const QImage picture = m_session.imageOf(card);
    const CardFace face = cardFace(card, !picture.isNull());
    const QColor swatch = cardSwatch(textField(card, "color"));
    const QPalette &colors = palette();
    // Only the size is used: the face is drawn from its own corner (0, 0) in plane units, and
    // facePixmap() has set the scale.
    const QRectF plane = planeRect(card);
    const qreal w = plane.width();
    const qreal h = plane.height();

    painter.setPen(QPen(selected ? colors.color(QPalette::Highlight) : swatch, selected ? 3 : 1.5));
    painter.setBrush(colors.color(QPalette::Base));
    painter.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 10, 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(swatch);
    painter.drawEllipse(QRectF(inset, 13, 10, 10));

    painter.setPen(colors.color(QPalette::PlaceholderText));
    painter.drawText(QRectF(w - deleteSize - 6, 6, deleteSize, deleteSize), Qt::AlignCenter,
                     QStringLiteral("✕"));

    QFont font = painter.font();
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(colors.color(QPalette::Text));
    // At a width of 280 the title runs from 28 to 248 and ends short of the cross at 254.
    const QRectF titleRect(inset + 16, 6, w - 2 * inset - 16 - deleteSize, 24);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(bold).elidedText(face.title, Qt::ElideRight, int(titleRect.width())));
    painter.setFont(font);

    qreal top = 36;
    const qreal bottom = h - 28;
    if (face.showsImage) {
        // With h = 180 the picture may be 0.7 * (152 - 36) = 81.2 high, and the body text gets
        // what is left. The lower bound matters for cards less than 64 high, where bottom lies
        // above top.
        const QSizeF room(w - 2 * inset, std::max<qreal>(0, (bottom - top) * 0.7));
        const QSizeF fitted = QSizeF(picture.size()).scaled(room, Qt::KeepAspectRatio);
        const QRectF target(inset + (room.width() - fitted.width()) / 2, top, fitted.width(),
                            fitted.height());
        painter.drawImage(target, picture);
        top += fitted.height() + 6;
    }
    painter.setPen(colors.color(QPalette::Text));
    painter.drawText(QRectF(inset, top, w - 2 * inset, std::max<qreal>(0, bottom - top)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, face.body);
    painter.setPen(swatch.darker(130));
    painter.drawText(QRectF(inset, bottom, w - 2 * inset - handleSize, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     face.tags.join(QLatin1Char(' ')));

    QPainterPath handle;
    handle.moveTo(w - 3, h - handleSize);
    handle.lineTo(w - 3, h - 3);
    handle.lineTo(w - handleSize, h - 3);
    handle.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.color(QPalette::Mid));
    painter.drawPath(handle);
}

void BoardCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressAt = event->position();
    const int index = cardAt(m_pressAt);
    if (index < 0) {
        m_drag = Drag::Pan;
        m_startPan = m_pan;
        return;
    }
    const Record &card = m_session.shown().at(size_t(index));
    m_dragged = textField(card, "id");
    // Tested before any drag starts: a press on the cross neither selects nor moves the card, and
    // the deletion is left to the receiver of the signal.
    if (deleteButtonRect(index).contains(m_pressAt)) {
        m_drag = Drag::None;
        Q_EMIT deleteRequested(m_dragged);
        return;
    }
    const QRectF plane = planeRect(card);
    // Movements are reckoned from these start values, so rounding does not add up over a drag.
    // They are taken before select(), whose slots may change the list that card refers to.
    m_startPosition = plane.topLeft().toPoint();
    m_startSize = plane.size().toSize();
    m_drag = resizeHandleRect(index).contains(m_pressAt) ? Drag::Resize : Drag::Move;
    m_session.select(m_dragged);
}

void BoardCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF delta = event->position() - m_pressAt;
    switch (m_drag) {
    case Drag::Pan:
        // The pan is in screen pixels, so the zoom plays no part: from a press at (100, 100) to
        // (130, 90) it shifts by (30, -10).
        m_pan = m_startPan + delta;
        update();
        break;
    case Drag::Move:
        m_session.moveCard(m_dragged, BoardGeometry::movedPosition(m_startPosition, delta, m_zoom));
        break;
    case Drag::Resize:
        m_session.resizeCard(m_dragged, BoardGeometry::resizedSize(m_startSize, delta, m_zoom));
        break;
    case Drag::None:
        break;
    }
}

void BoardCanvas::mouseReleaseEvent(QMouseEvent *)
{
    endDrag();
}

void BoardCanvas::focusOutEvent(QFocusEvent *event)
{
    endDrag();
    QWidget::focusOutEvent(event);
}

void BoardCanvas::leaveEvent(QEvent *event)
{
    endDrag();
    QWidget::leaveEvent(event);
}

void BoardCanvas::hideEvent(QHideEvent *event)
{
    endDrag();
    QWidget::hideEvent(event);
}

void BoardCanvas::changeEvent(QEvent *event)
{
    // Another window taking over may swallow the release.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        endDrag();
    QWidget::changeEvent(event);
}

void BoardCanvas::endDrag()
{
    // Several events can report the end of one drag. The first call stores the place; later ones
    // find Drag::None and store nothing, and further movements with the button held change
    // nothing.
    if (m_drag == Drag::Move || m_drag == Drag::Resize)
        m_session.storePlacement();
    m_drag = Drag::None;
}

void BoardCanvas::wheelEvent(QWheelEvent *event)
{
    // Qt counts a turn away from the author as positive; as a scroll that is upwards.
    const int scroll = -event->angleDelta().y();
    if (scroll == 0) {
        event->ignore();
        return;
    }
    // The pan is kept, so the plane's origin, not the point under the pointer, holds its spot on
    // screen while zooming.
    setView(BoardGeometry::zoomAfterWheel(m_zoom, scroll), m_pan);
    event->accept();
}

} // namespace tessaly
