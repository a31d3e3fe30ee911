#pragma once

#include <QGraphicsItem>
#include <QImage>

#include <functional>
#include <vector>

namespace tessaly {

// One layer of the relationship graph: some of its lines, labels or characters, drawn by whoever
// holds them. The layers of what stands still are kept as pictures, so a drag redraws only the
// dragged node and its few lines over them.
class GraphLayerItem final : public QGraphicsItem
{
public:
    // Draws the shapes of the given indices, in that order.
    using Draw = std::function<void(QPainter &painter, const std::vector<int> &indices)>;

    GraphLayerItem(const QRectF &box, Draw draw, QGraphicsItem *parent = nullptr);

    const std::vector<int> &indices() const { return m_indices; }
    void setIndices(std::vector<int> indices);
    // Draws the layer once into a picture and shows that until its indices change. Qt's item cache
    // measured no faster than drawing for these box-sized layers next to hundreds of cached nodes.
    void keepPicture();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void drawContent(QPainter &painter) const;
    // The picture when it can stand in for drawing: unscaled, at whole device pixels.
    bool drawPicture(QPainter &painter, const QRectF &exposed);

    QRectF m_box;
    Draw m_draw;
    std::vector<int> m_indices;
    bool m_keepsPicture = false;
    QImage m_picture;
};

} // namespace tessaly
