#pragma once

#include "storybible/relationshipgraph.h"

#include <QGraphicsObject>
#include <QStaticText>

namespace tessaly {

// One character of the relationship graph: the initial in a circle of the role's colour, the name
// below. Dragging moves it within the graph's box; a press and release without a move activates it.
// While it stands still a layer of the graph draws it with the others, and it draws nothing itself.
class GraphNodeItem final : public QGraphicsObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GraphNodeItem)

public:
    static constexpr double radius = 22;
    // The graph's ground: names are set on a patch of it, so the lines pass behind them.
    static const QColor &ground();

    explicit GraphNodeItem(const RelationshipGraph::Node &node, QGraphicsItem *parent = nullptr);

    QString id() const { return m_id; }
    // Drawn by the layer of still nodes instead of by itself.
    void setDrawnByLayer(bool drawn);
    // Draws the node where it stands, in the painter's scene coordinates.
    void drawInScene(QPainter &painter) const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

Q_SIGNALS:
    // The centre moved (by dragging or by a new layout), already clamped to the box.
    void moved(const QString &id, const QPointF &centre);
    void activated(const QString &id);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void draw(QPainter &painter) const;

    QString m_id;
    QString m_name;
    QString m_initial;
    QColor m_colour;
    QPointF m_pressedAt;
    bool m_drawnByLayer = false;
    mutable bool m_laidOut = false;
    mutable QStaticText m_initialText;
    mutable QStaticText m_nameText;
};

} // namespace tessaly
