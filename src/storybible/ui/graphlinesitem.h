#pragma once

#include "storybible/relationshipgraph.h"

#include <QGraphicsItem>
#include <QHash>
#include <QStaticText>

#include <vector>

namespace tessaly {

class GraphLayerItem;

// Every line of the relationship graph with its label. A large cast has thousands of them, and one
// item per line or label costs the scene far more than the drawing, so they are drawn in four
// layers, bottom to top: the lines that stand still, the lines of the node last dragged, the still
// labels, the dragged node's labels. The still layers are kept as pictures: a drag step moves the
// dragged node's lines and repaints only where they were and are.
class GraphLinesItem final : public QGraphicsItem
{
public:
    GraphLinesItem(const std::vector<RelationshipGraph::Line> &lines, const QRectF &box);

    int lineCount() const { return int(m_lines.size()); }
    const RelationshipGraph::Line &line(int index) const { return m_lines[std::size_t(index)]; }
    // Moves the ends of the lines that touch the character.
    void moveEnd(const QString &id, const QPointF &centre);

    // For the layers: the lines, or their labels, of the given indices in that order.
    void drawLines(QPainter &painter, const std::vector<int> &indices) const;
    void drawLabels(QPainter &painter, const std::vector<int> &indices) const;

    QRectF boundingRect() const override { return m_box; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void setMoving(const QString &id);
    // Where the lines and labels of the indices are drawn.
    QRectF extentOf(const std::vector<int> &indices) const;

    std::vector<RelationshipGraph::Line> m_lines;
    std::vector<QStaticText> m_labels;
    QRectF m_box;
    // The indices of the lines that touch each character, ascending.
    QHash<QString, std::vector<int>> m_byNode;
    QString m_moving;
    GraphLayerItem *m_stillLines = nullptr;
    GraphLayerItem *m_movingLines = nullptr;
    GraphLayerItem *m_stillLabels = nullptr;
    GraphLayerItem *m_movingLabels = nullptr;
};

} // namespace tessaly
