#pragma once

#include "storybible/relationshipgraph.h"

#include <QGraphicsItem>
#include <QStaticText>

#include <vector>

namespace tessaly {

// Every line of the relationship graph with its label, drawn in one pass: a large cast has
// thousands of them, and one item per line or label costs the scene far more than the drawing.
class GraphLinesItem final : public QGraphicsItem
{
public:
    GraphLinesItem(const std::vector<RelationshipGraph::Line> &lines, const QRectF &box);

    int lineCount() const { return int(m_lines.size()); }
    const RelationshipGraph::Line &line(int index) const { return m_lines[std::size_t(index)]; }
    // Moves the ends of the lines that touch the character.
    void moveEnd(const QString &id, const QPointF &centre);

    QRectF boundingRect() const override { return m_box; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    std::vector<RelationshipGraph::Line> m_lines;
    std::vector<QStaticText> m_labels;
    QRectF m_box;
};

} // namespace tessaly
