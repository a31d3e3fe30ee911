#pragma once

#include <QGraphicsItem>
#include <QImage>

#include <vector>

namespace tessaly {

class GraphLinesItem;

// One layer of the relationship graph's lines: the lines or the labels of some of them, drawn by
// their GraphLinesItem. It keeps the layers of the lines that stand still as pictures, so a drag
// redraws only the few lines of the dragged node over them.
class GraphLayerItem final : public QGraphicsItem
{
public:
    enum class Part { Lines, Labels };

    GraphLayerItem(const GraphLinesItem &lines, Part part, QGraphicsItem *parent);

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

    const GraphLinesItem &m_lines;
    Part m_part;
    std::vector<int> m_indices;
    bool m_keepsPicture = false;
    QImage m_picture;
};

} // namespace tessaly
