#pragma once

#include "storybible/relationshipgraph.h"

#include <QGraphicsObject>

namespace tessaly {

// One character of the relationship graph: the initial in a circle of the role's colour, the name
// below. Dragging moves it within the graph's box; a press and release without a move activates it.
class GraphNodeItem final : public QGraphicsObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GraphNodeItem)

public:
    static constexpr double radius = 22;

    explicit GraphNodeItem(const RelationshipGraph::Node &node, QGraphicsItem *parent = nullptr);

    QString id() const { return m_id; }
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
    QString m_id;
    QString m_name;
    QString m_initial;
    QColor m_colour;
    QPointF m_pressedAt;
};

} // namespace tessaly
