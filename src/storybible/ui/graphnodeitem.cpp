#include "storybible/ui/graphnodeitem.h"

#include "app/ui/initialavatar.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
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

} // namespace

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
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1.5));
    painter.setBrush(m_colour);
    painter.drawEllipse(QPointF(0, 0), radius, radius);
    painter.setPen(Qt::white);
    static const QFont initialFont = pixelFont(17, true);
    painter.setFont(initialFont);
    painter.drawText(QRectF(-radius, -radius, 2 * radius, 2 * radius), Qt::AlignCenter, m_initial);
    painter.setPen(kNameColour);
    static const QFont nameFont = pixelFont(12, false);
    painter.setFont(nameFont);
    const QRectF nameBox(-kNameWidth / 2, radius + kNameGap, kNameWidth, kNameHeight);
    painter.drawText(nameBox, Qt::AlignHCenter | Qt::AlignTop,
                     QFontMetrics(nameFont).elidedText(m_name, Qt::ElideRight, int(kNameWidth)));
}

QVariant GraphNodeItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange)
        return RelationshipGraph::clamped(value.toPointF());
    if (change == ItemPositionHasChanged)
        Q_EMIT moved(m_id, value.toPointF());
    return QGraphicsObject::itemChange(change, value);
}

void GraphNodeItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressedAt = pos();
    setCursor(Qt::ClosedHandCursor);
    QGraphicsObject::mousePressEvent(event);
}

void GraphNodeItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    setCursor(Qt::OpenHandCursor);
    QGraphicsObject::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && pos() == m_pressedAt)
        Q_EMIT activated(m_id);
}

} // namespace tessaly
