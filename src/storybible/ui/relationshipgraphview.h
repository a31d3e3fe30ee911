#pragma once

#include "storybible/relationshipgraph.h"

#include <QHash>
#include <QImage>
#include <QWidget>

#include <vector>

class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPushButton;

namespace tessaly {

class GraphLayerItem;
class GraphLinesItem;
class GraphNodeItem;

// The relationship graph tab: every character of the book as a node, every relation as a line in
// the colour of its type with the type's name at the middle, in a dark box 540 px high. Nodes are
// dragged within the box, "Auto layout" lays them on an ellipse again, "Export image" saves the box
// as "character-graph.png" at twice its size. Positions are kept while the data changes.
class RelationshipGraphView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RelationshipGraphView)

public:
    static constexpr int boxWidth = 690;
    static constexpr int boxHeight = 540;

    explicit RelationshipGraphView(QWidget *parent = nullptr);
    ~RelationshipGraphView() override;

    // The book's characters in list order and all its relations.
    void setGraph(std::vector<Record> characters, std::vector<Record> relations);
    // The box as shown, at twice its size.
    QImage renderImage() const;
    const RelationshipGraph &graph() const { return m_graph; }
    QGraphicsScene *scene() const { return m_scene; }
    // The lines as drawn; null while the box shows its empty text.
    const GraphLinesItem *linesItem() const { return m_lines; }

Q_SIGNALS:
    // A node was clicked: the view selects that character.
    void characterActivated(const QString &id);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void rebuild();
    void showEmpty();
    void nodeMoved(const QString &id, const QPointF &centre);
    // The node drawn by itself above the still ones; none puts every node in the layer.
    void setMovingNode(const QString &id);
    void autoLayout();
    void exportImage();

    RelationshipGraph m_graph;
    std::vector<Record> m_relations;
    QLabel *m_hint = nullptr;
    QPushButton *m_autoLayout = nullptr;
    QPushButton *m_export = nullptr;
    QGraphicsScene *m_scene = nullptr;
    QGraphicsView *m_view = nullptr;
    QHash<QString, GraphNodeItem *> m_nodes;
    std::vector<GraphNodeItem *> m_nodeOrder;
    GraphLayerItem *m_stillNodes = nullptr;
    QString m_movingNode;
    GraphLinesItem *m_lines = nullptr;
};

} // namespace tessaly
