/*
 * Paints a relationship graph into an image with a single QPainter, from lines and nodes whose
 * positions are already worked out. The background is filled first, then each line with its label,
 * and the nodes last, so circles cover the line ends that run beneath them.
 */
#pragma once

#include "storybible/relationshipgraph.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <vector>

namespace tessaly::bench {

// The lines, labels, circles and names of a relationship graph drawn straight with QPainter: what
// plain Qt spends on the same shapes and texts.
inline void paintRawGraph(QImage &image, const std::vector<RelationshipGraph::Line> &lines,
                          const std::vector<RelationshipGraph::Node> &nodes)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK TC")});
    font.setPixelSize(12);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(image.rect(), QColor(0x1f, 0x1b, 0x17));
    painter.setFont(font);
    for (const RelationshipGraph::Line &line : lines) {
        painter.setPen(QPen(line.colour, 2.5));
        painter.drawLine(line.from, line.to);
        painter.setPen(QColor(0xf5, 0xf0, 0xe8));
        painter.drawText(line.labelBaseline, line.label);
    }
    for (const RelationshipGraph::Node &node : nodes) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(node.colour);
        painter.drawEllipse(node.position, 22, 22);
        painter.setPen(Qt::white);
        // The box matches the circle of radius 22: a node at (100, 100) has its first character
        // centred between 78 and 122 both ways.
        painter.drawText(QRectF(node.position.x() - 22, node.position.y() - 22, 44, 44), Qt::AlignCenter,
                         node.name.left(1));
        // The name's strip starts 4 pixels below the circle's edge.
        painter.drawText(QRectF(node.position.x() - 60, node.position.y() + 26, 120, 18), Qt::AlignHCenter,
                         node.name);
    }
}

} // namespace tessaly::bench
