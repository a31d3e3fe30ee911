#pragma once

#include "store/record.h"

#include <QColor>
#include <QHash>
#include <QPointF>
#include <QString>

#include <vector>

namespace tessaly {

// The relationship graph's layout and drawing plan, in the coordinates of its 540 px high box:
// node centres live in x 70…620, y 70…470. Positions are view state: the graph keeps them while
// the characters change and never stores them.
class RelationshipGraph final
{
public:
    static constexpr double minX = 70;
    static constexpr double maxX = 620;
    static constexpr double minY = 70;
    static constexpr double maxY = 470;
    // Where a node without a position is drawn.
    static constexpr QPointF centre{340, 250};

    struct Node
    {
        QString id;
        QString name;  // the name, or "Untitled character"
        QColor colour; // the role's colour
        QPointF position;
    };

    struct Line
    {
        QString relationId;
        QString fromId;
        QString toId;
        QPointF from;
        QPointF to;
        QString type; // the first non-empty type, else "other"
        QColor colour;
        QString label;         // the type's display text
        QPointF labelBaseline; // centre of the label's baseline, 8 px above the midpoint
    };

    // The n-th of count nodes (n from 0) on the auto-layout ellipse.
    static QPointF autoLayoutPosition(int n, int count);
    static QPointF clamped(const QPointF &position);

    // The book's characters in list order. Characters that have a position keep it, new ones get
    // their auto-layout position; no characters drops every position.
    void setCharacters(std::vector<Record> characters);
    // Every character to its auto-layout position.
    void autoLayout();
    // Places a node, clamped to the box; returns where it went.
    QPointF moveNode(const QString &id, const QPointF &position);
    QPointF positionOf(const QString &id) const;

    std::vector<Node> nodes() const;
    // One line per relation whose two ends are nodes, in the order given.
    std::vector<Line> lines(const std::vector<Record> &relations) const;

private:
    std::vector<Record> m_characters;
    QHash<QString, QPointF> m_positions;
};

} // namespace tessaly
