#include "storybible/ui/graphlinesitem.h"

#include "storybible/ui/graphlayeritem.h"

#include <QFontMetricsF>
#include <QPainter>

#include <numeric>

namespace tessaly {

namespace {

constexpr double kLineWidth = 2.5;
const QColor kLabelColour(0xf5, 0xf0, 0xe8);

QFont labelFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(12);
    return font;
}

double labelAscent()
{
    // Measured once, because both drawing and extentOf() need it for every label.
    static const double ascent = QFontMetricsF(labelFont()).ascent();
    return ascent;
}

} // namespace

GraphLinesItem::GraphLinesItem(const std::vector<RelationshipGraph::Line> &lines, const QRectF &box)
    : m_lines(lines)
    , m_box(box)
{
    setFlag(ItemHasNoContents);
    // A handful of type names label thousands of lines: lay each out once and share it.
    QHash<QString, QStaticText> prepared;
    m_labels.reserve(m_lines.size());
    const QFont font = labelFont();
    for (int i = 0; i < lineCount(); ++i) {
        const RelationshipGraph::Line &line = m_lines[std::size_t(i)];
        auto found = prepared.find(line.label);
        if (found == prepared.end()) {
            QStaticText label(line.label);
            label.prepare(QTransform(), font);
            found = prepared.insert(line.label, label);
        }
        m_labels.push_back(found.value());
        m_byNode[line.fromId].push_back(i);
        if (line.toId != line.fromId)
            m_byNode[line.toId].push_back(i);
    }
    const auto lineLayer = [this] {
        return new GraphLayerItem(
            m_box,
            [this](QPainter &painter, const std::vector<int> &indices) { drawLines(painter, indices); },
            this);
    };
    const auto labelLayer = [this] {
        return new GraphLayerItem(
            m_box,
            [this](QPainter &painter, const std::vector<int> &indices) { drawLabels(painter, indices); },
            this);
    };
    m_stillLines = lineLayer();
    m_movingLines = lineLayer();
    m_stillLabels = labelLayer();
    m_movingLabels = labelLayer();
    qreal z = 0;
    for (GraphLayerItem *layer : {m_stillLines, m_movingLines, m_stillLabels, m_movingLabels})
        layer->setZValue(z++);
    for (GraphLayerItem *still : {m_stillLines, m_stillLabels})
        still->keepPicture();
    std::vector<int> all(m_lines.size());
    std::iota(all.begin(), all.end(), 0);
    m_stillLines->setIndices(all);
    m_stillLabels->setIndices(std::move(all));
}

void GraphLinesItem::moveEnd(const QString &id, const QPointF &centre)
{
    const auto touching = m_byNode.constFind(id);
    if (touching == m_byNode.constEnd())
        return;
    if (id != m_moving)
        setMoving(id);
    // Taken before the ends change, since the old place must be repainted too or the line would
    // leave traces.
    const QRectF before = extentOf(*touching);
    for (int index : *touching) {
        RelationshipGraph::Line &line = m_lines[std::size_t(index)];
        // Both ends are tested separately, as a line from a node to itself has to move both.
        if (line.fromId == id)
            line.from = centre;
        if (line.toId == id)
            line.to = centre;
        const QPointF middle = (line.from + line.to) / 2;
        // For ends (0, 0) and (100, 40) the middle is (50, 20) and the baseline point (50, 12).
        line.labelBaseline = QPointF(middle.x(), middle.y() - 8);
    }
    const QRectF dirty = before | extentOf(*touching);
    m_movingLines->update(dirty);
    m_movingLabels->update(dirty);
}

void GraphLinesItem::setMoving(const QString &id)
{
    // The still layers are drawn once more without the node's lines, then kept.
    m_moving = id;
    const std::vector<int> &moving = m_byNode.value(id);
    std::vector<int> still;
    still.reserve(m_lines.size() - moving.size());
    // Walks all indices and the ascending moving ones side by side. With five lines and moving {1,
    // 3}, still becomes {0, 2, 4}.
    auto next = moving.begin();
    for (int i = 0; i < lineCount(); ++i) {
        if (next != moving.end() && *next == i)
            ++next;
        else
            still.push_back(i);
    }
    m_stillLines->setIndices(still);
    m_stillLabels->setIndices(std::move(still));
    m_movingLines->setIndices(moving);
    m_movingLabels->setIndices(moving);
}

QRectF GraphLinesItem::extentOf(const std::vector<int> &indices) const
{
    // Half the pen width plus one for antialiasing: 2.5 / 2 + 1 = 2.25 on each side.
    const double pad = kLineWidth / 2 + 1;
    QRectF extent;
    for (int index : indices) {
        const RelationshipGraph::Line &line = m_lines[std::size_t(index)];
        const QSizeF label = m_labels[std::size_t(index)].size();
        // The ends may lie in any order, so the rectangle is normalized before it grows; the
        // padding also gives level and upright lines an area.
        extent |= QRectF(line.from, line.to).normalized().adjusted(-pad, -pad, pad, pad);
        extent |= QRectF(line.labelBaseline.x() - label.width() / 2 - 1,
                         line.labelBaseline.y() - labelAscent() - 1, label.width() + 2, label.height() + 2);
    }
    return extent;
}

void GraphLinesItem::drawLines(QPainter &painter, const std::vector<int> &indices) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Flat ends: a line ends at the centres of its nodes, under their circles, and round caps
    // would double the cost of stroking thousands of lines.
    for (int index : indices) {
        const RelationshipGraph::Line &line = m_lines[std::size_t(index)];
        painter.setPen(QPen(line.colour, kLineWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(line.from, line.to);
    }
}

void GraphLinesItem::drawLabels(QPainter &painter, const std::vector<int> &indices) const
{
    painter.setFont(labelFont());
    painter.setPen(kLabelColour);
    for (int index : indices) {
        const QStaticText &label = m_labels[std::size_t(index)];
        // The label's baseline is centred on the point 8 px above the line's midpoint.
        const QPointF baseline = m_lines[std::size_t(index)].labelBaseline;
        // drawStaticText() takes the top left corner, so half the width and the ascent are
        // subtracted from the baseline point.
        painter.drawStaticText(QPointF(baseline.x() - label.size().width() / 2, baseline.y() - labelAscent()),
                               label);
    }
}

void GraphLinesItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The layers draw.
}

} // namespace tessaly
