/*
 * Draws characters as draggable nodes with their relations as lines in a fixed-size scene, and
 * exports that scene as a PNG. setGraph() stores the data and rebuild() throws the scene's items
 * away and creates them again from it. During a drag, nodeMoved() passes the new centre to the
 * graph and the lines, and setMovingNode() lets the dragged node paint itself while one layer
 * paints the rest. The scene owns the items, so the pointers kept here are valid until the next
 * rebuild().
 */
#include "storybible/ui/relationshipgraphview.h"

#include "app/i18n.h"
#include "app/ui/downloadtarget.h"
#include "storybible/ui/graphlayeritem.h"
#include "storybible/ui/graphlinesitem.h"
#include "storybible/ui/graphnodeitem.h"

#include <QBuffer>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

const QColor kEmptyColour(0xb8, 0xab, 0x99);
constexpr int kExportScale = 2;

} // namespace

RelationshipGraphView::RelationshipGraphView(QWidget *parent)
    : QWidget(parent)
    , m_hint(new QLabel(this))
    , m_autoLayout(new QPushButton(this))
    , m_export(new QPushButton(this))
    , m_scene(new QGraphicsScene(0, 0, boxWidth, boxHeight, this))
    , m_view(new QGraphicsView(m_scene, this))
{
    m_hint->setWordWrap(true);
    m_scene->setBackgroundBrush(GraphNodeItem::ground());
    // Nodes move while dragged and everything is rebuilt on each change: an index would not pay.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_view->setBackgroundBrush(GraphNodeItem::ground());
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The box is exactly as high as the view; only a narrow window scrolls it sideways.
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame takes its width at the top and at the bottom, so a frame of 1 px gives 542 and
    // leaves the viewport its 540.
    m_view->setFixedHeight(boxHeight + 2 * m_view->frameWidth());
    m_view->setMinimumWidth(boxWidth / 2);
    m_view->setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_hint, 1);
    bar->addWidget(m_autoLayout);
    bar->addWidget(m_export);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(m_view);
    layout->addStretch();

    connect(m_autoLayout, &QPushButton::clicked, this, &RelationshipGraphView::autoLayout);
    connect(m_export, &QPushButton::clicked, this, &RelationshipGraphView::exportImage);
    retranslate();
    rebuild();
}

RelationshipGraphView::~RelationshipGraphView() = default;

void RelationshipGraphView::setGraph(std::vector<Record> characters, std::vector<Record> relations)
{
    m_graph.setCharacters(std::move(characters));
    m_relations = std::move(relations);
    rebuild();
}

void RelationshipGraphView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        rebuild(); // type names and "Untitled character" follow the language
    }
    QWidget::changeEvent(event);
}

void RelationshipGraphView::retranslate()
{
    m_hint->setText(translate(QStringLiteral("characters.graphHint")));
    m_autoLayout->setText(translate(QStringLiteral("characters.autoLayout")));
    m_export->setText(translate(QStringLiteral("characters.exportImage")));
}

void RelationshipGraphView::rebuild()
{
    // clear() deletes the items, so each pointer and id that refers to them has to be dropped
    // here, before an early return can leave one dangling.
    m_scene->clear();
    m_nodes.clear();
    m_nodeOrder.clear();
    m_lines = nullptr;
    m_stillNodes = nullptr;
    m_movingNode.clear();
    // Without relations the characters are not drawn either. m_lines and m_stillNodes stay null in
    // this state, which is why nodeMoved() and autoLayout() test them.
    if (m_relations.empty()) {
        showEmpty();
        return;
    }
    m_lines = new GraphLinesItem(m_graph.lines(m_relations), m_scene->sceneRect());
    m_scene->addItem(m_lines);
    for (const RelationshipGraph::Node &node : m_graph.nodes()) {
        auto *item = new GraphNodeItem(node);
        // Above the layer at 1, so the dragged node passes over the still ones.
        item->setZValue(2);
        m_scene->addItem(item);
        m_nodes.insert(node.id, item);
        m_nodeOrder.push_back(item);
        connect(item, &GraphNodeItem::moved, this, &RelationshipGraphView::nodeMoved);
        connect(item, &GraphNodeItem::activated, this, &RelationshipGraphView::characterActivated);
    }
    // Hundreds of nodes each cached by Qt overflow its pixmap cache and are drawn again on every
    // step of a drag; one picture of the still ones is drawn once per drag.
    m_stillNodes =
        new GraphLayerItem(m_scene->sceneRect(), [this](QPainter &painter, const std::vector<int> &indices) {
            // The indices are positions in m_nodeOrder, so that vector must keep its order for as
            // long as this layer exists.
            for (int index : indices)
                m_nodeOrder[std::size_t(index)]->drawInScene(painter);
        });
    m_stillNodes->setZValue(1);
    m_stillNodes->keepPicture();
    m_scene->addItem(m_stillNodes);
    setMovingNode(QString());
}

// Splits the nodes in two: with nodes a, b and c, the id "b" lets b paint itself and gives the
// layer the indices 0 and 2. Both halves are set together, or a node would be painted twice or not
// at all. The layer must exist, so callers check m_stillNodes first.
void RelationshipGraphView::setMovingNode(const QString &id)
{
    m_movingNode = id;
    std::vector<int> still;
    still.reserve(m_nodeOrder.size());
    for (std::size_t i = 0; i < m_nodeOrder.size(); ++i) {
        const bool moving = m_nodeOrder[i]->id() == id;
        m_nodeOrder[i]->setDrawnByLayer(!moving);
        if (!moving)
            still.push_back(int(i));
    }
    m_stillNodes->setIndices(std::move(still));
}

void RelationshipGraphView::showEmpty()
{
    QGraphicsSimpleTextItem *text =
        m_scene->addSimpleText(translate(QStringLiteral("characters.graphEmpty")));
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(14);
    text->setFont(font);
    text->setBrush(kEmptyColour);
    // Measured after the font is set, because the size depends on it. A text 200 wide starts at x
    // = (690 - 200) / 2 = 245.
    const QRectF bounds = text->boundingRect();
    text->setPos((boxWidth - bounds.width()) / 2, (boxHeight - bounds.height()) / 2);
}

void RelationshipGraphView::nodeMoved(const QString &id, const QPointF &centre)
{
    m_graph.moveNode(id, centre);
    if (m_lines)
        m_lines->moveEnd(id, centre);
    // The split changes with the first step of another node's drag; further steps of the same node
    // leave the layer's list alone.
    if (m_stillNodes && id != m_movingNode)
        setMovingNode(id);
}

void RelationshipGraphView::autoLayout()
{
    // The graph is laid out even while the empty text is shown; the loop then has no items to
    // move, and a later rebuild() takes its nodes from the graph.
    m_graph.autoLayout();
    for (auto it = m_nodes.cbegin(); it != m_nodes.cend(); ++it)
        it.value()->setPos(m_graph.positionOf(it.key()));
    // Comes after the loop, since the layer paints the nodes through the items that were just
    // moved.
    if (m_stillNodes)
        setMovingNode(QString());
}

QImage RelationshipGraphView::renderImage() const
{
    // 690 x 540 at scale 2 gives 1380 x 1080 pixels.
    QImage image(boxWidth * kExportScale, boxHeight * kExportScale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Renders the scene rather than the view, so a part scrolled out of a narrow window is in the
    // image too.
    m_scene->render(&painter, QRectF(image.rect()), m_scene->sceneRect());
    return image;
}

void RelationshipGraphView::exportImage()
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    renderImage().save(&buffer, "PNG");
    const std::optional<AtomicWriteResult> written = saveDownload(
        this, QStringLiteral("character-graph.png"), translate(QStringLiteral("characterGraph.pngFilter")),
        [&png](QIODevice &file, QString *error) {
            // A short write and the -1 of a failed one both differ from the size, so either counts
            // as a failure.
            if (file.write(png) == png.size())
                return true;
            *error = file.errorString();
            return false;
        });
    // An empty optional carries no write result, and nothing is reported for it.
    if (written && !written->ok)
        QMessageBox::warning(this, translate(QStringLiteral("characters.exportImage")),
                             translate(QStringLiteral("characterGraph.exportFailed"),
                                       {{QStringLiteral("detail"), written->error}}));
}

} // namespace tessaly
