#include "storybible/ui/graphnodeitem.h"

#include "app/ui/initialavatar.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>

namespace tessaly {

namespace {

constexpr double kNameWidth = 120;
constexpr double kNameGap = 4;
constexpr double kNameHeight = 18;
const QColor kNameColour(0xf5, 0xf0, 0xe8);

QFont pixelFont(int pixels, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

const QFont &initialFont()
{
    static const QFont font = pixelFont(17, true);
    return font;
}

const QFont &nameFont()
{
    static const QFont font = pixelFont(12, false);
    return font;
}

void drawDisc(QPainter &painter, const QColor &colour)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1.5));
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(0, 0), GraphNodeItem::radius, GraphNodeItem::radius);
}

// The outlined circle of a colour, drawn once at the device's pixel ratio: stroking hundreds of
// circles costs far more than copying them.
const QImage &discImage(const QColor &colour, qreal ratio)
{
    static QHash<QPair<QRgb, qreal>, QImage> discs;
    const auto key = qMakePair(colour.rgba(), ratio);
    auto found = discs.find(key);
    if (found == discs.end()) {
        const int side = int(2 * GraphNodeItem::radius + 4);
        QImage disc(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
        disc.setDevicePixelRatio(ratio);
        disc.fill(Qt::transparent);
        QPainter painter(&disc);
        painter.translate(side / 2.0, side / 2.0);
        drawDisc(painter, colour);
        found = discs.insert(key, disc);
    }
    return found.value();
}

} // namespace

const QColor &GraphNodeItem::ground()
{
    static const QColor colour(0x1f, 0x1b, 0x17);
    return colour;
}

GraphNodeItem::GraphNodeItem(const RelationshipGraph::Node &node, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_id(node.id)
    , m_name(node.name)
    , m_initial(InitialAvatar::initialOf(node.name))
    , m_colour(node.colour)
{
    setFlags(ItemIsMovable | ItemSendsGeometryChanges);
    setCursor(Qt::OpenHandCursor);
    setPos(node.position);
    setToolTip(node.name);
}

QRectF GraphNodeItem::boundingRect() const
{
    // Reaches from -23 to 45 in height: the circle ends at 22, the name box at 22 + 4 + 18 = 44,
    // and one unit is spare at each end. Changes to paint() must stay inside this.
    return {-kNameWidth / 2, -radius - 1, kNameWidth, 2 * radius + kNameGap + kNameHeight + 2};
}

void GraphNodeItem::setDrawnByLayer(bool drawn)
{
    if (drawn == m_drawnByLayer)
        return;
    m_drawnByLayer = drawn;
    update();
}

void GraphNodeItem::drawInScene(QPainter &painter) const
{
    painter.save();
    painter.translate(pos());
    draw(painter);
    painter.restore();
}

void GraphNodeItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_drawnByLayer)
        draw(*painter);
}

void GraphNodeItem::draw(QPainter &painter) const
{
    if (painter.worldTransform().isScaling()) {
        drawDisc(painter, m_colour);
    } else {
        const QImage &disc = discImage(m_colour, painter.device()->devicePixelRatioF());
        const QSizeF side = disc.deviceIndependentSize();
        painter.drawImage(QPointF(-side.width() / 2, -side.height() / 2), disc);
    }
    if (!m_laidOut) {
        m_laidOut = true;
        // Laid out once: the still nodes are drawn again at the start of every drag.
        m_initialText = QStaticText(m_initial);
        m_initialText.prepare(QTransform(), initialFont());
        m_nameText = QStaticText(QFontMetricsF(nameFont()).elidedText(m_name, Qt::ElideRight, kNameWidth));
        m_nameText.prepare(QTransform(), nameFont());
    }
    painter.setPen(Qt::white);
    painter.setFont(initialFont());
    const QSizeF initial = m_initialText.size();
    painter.drawStaticText(QPointF(-initial.width() / 2, -initial.height() / 2), m_initialText);
    const QPointF nameAt(-m_nameText.size().width() / 2, radius + kNameGap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground());
    painter.drawRoundedRect(QRectF(nameAt, m_nameText.size()).adjusted(-3, 0, 3, 0), 3, 3);
    painter.setPen(kNameColour);
    painter.setFont(nameFont());
    painter.drawStaticText(nameAt, m_nameText);
}

QVariant GraphNodeItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Asked before the move: the value returned here is the position Qt then applies.
    if (change == ItemPositionChange)
        return RelationshipGraph::clamped(value.toPointF());
    // Sent after the move, so value is the clamped position.
    if (change == ItemPositionHasChanged)
        Q_EMIT moved(m_id, value.toPointF());
    return QGraphicsObject::itemChange(change, value);
}

void GraphNodeItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Noted before the base class starts the drag, for the comparison on release.
    m_pressedAt = pos();
    setCursor(Qt::ClosedHandCursor);
    QGraphicsObject::mousePressEvent(event);
}

void GraphNodeItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    setCursor(Qt::OpenHandCursor);
    QGraphicsObject::mouseReleaseEvent(event);
    // Only the left button counts, and the position must be exactly the one at the press.
    if (event->button() == Qt::LeftButton && pos() == m_pressedAt)
        Q_EMIT activated(m_id);
}

} // namespace tessaly
