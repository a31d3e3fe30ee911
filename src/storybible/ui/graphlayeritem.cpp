#include "storybible/ui/graphlayeritem.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace tessaly {

GraphLayerItem::GraphLayerItem(const QRectF &box, Draw draw, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_box(box)
    , m_draw(std::move(draw))
{}

void GraphLayerItem::setIndices(std::vector<int> indices)
{
    m_indices = std::move(indices);
    m_picture = QImage();
    update();
}

void GraphLayerItem::keepPicture()
{
    m_keepsPicture = true;
    // Qt gives the exact exposedRect only with this flag; without it each paint would copy the
    // whole box.
    setFlag(ItemUsesExtendedStyleOption);
}

QRectF GraphLayerItem::boundingRect() const
{
    return m_box;
}

void GraphLayerItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    if (!m_keepsPicture || !drawPicture(*painter, option->exposedRect))
        drawContent(*painter);
}

void GraphLayerItem::drawContent(QPainter &painter) const
{
    m_draw(painter, m_indices);
}

bool GraphLayerItem::drawPicture(QPainter &painter, const QRectF &exposed)
{
    const QTransform world = painter.worldTransform();
    const qreal ratio = painter.device()->devicePixelRatioF();
    // The picture is sharp only on whole device pixels: a shift of 10.5 passes at ratio 2 (21
    // pixels) but not at ratio 1.
    const QPointF offset = QPointF(world.dx(), world.dy()) * ratio;
    if (world.type() > QTransform::TxTranslate || offset != offset.toPoint())
        return false;
    const QRectF box = boundingRect();
    // A different pixel ratio, as on another screen, also needs a new picture.
    if (m_picture.isNull() || m_picture.devicePixelRatio() != ratio) {
        m_picture = QImage((box.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        QPainter picture(&m_picture);
        picture.setRenderHints(painter.renderHints());
        picture.translate(-box.topLeft());
        drawContent(picture);
    }
    // Rounding outwards keeps the copied part on whole units, and the second intersection cuts off
    // what that added beyond the box.
    const QRectF shown = QRectF((exposed & box).toAlignedRect()) & box;
    painter.drawImage(shown, m_picture,
                      QRectF((shown.topLeft() - box.topLeft()) * ratio, shown.size() * ratio));
    return true;
}

} // namespace tessaly
