#include "storybible/ui/graphlinesitem.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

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

} // namespace

GraphLinesItem::GraphLinesItem(const std::vector<RelationshipGraph::Line> &lines, const QRectF &box)
    : m_lines(lines)
    , m_box(box)
{
    // A handful of type names label thousands of lines: lay each out once and share it.
    QHash<QString, QStaticText> prepared;
    m_labels.reserve(m_lines.size());
    const QFont font = labelFont();
    for (const RelationshipGraph::Line &line : m_lines) {
        auto found = prepared.find(line.label);
        if (found == prepared.end()) {
            QStaticText label(line.label);
            label.prepare(QTransform(), font);
            found = prepared.insert(line.label, label);
        }
        m_labels.push_back(found.value());
    }
}

void GraphLinesItem::moveEnd(const QString &id, const QPointF &centre)
{
    bool moved = false;
    for (RelationshipGraph::Line &line : m_lines) {
        if (line.fromId != id && line.toId != id)
            continue;
        if (line.fromId == id)
            line.from = centre;
        if (line.toId == id)
            line.to = centre;
        const QPointF middle = (line.from + line.to) / 2;
        line.labelBaseline = QPointF(middle.x(), middle.y() - 8);
        moved = true;
    }
    if (moved)
        update();
}

void GraphLinesItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    for (const RelationshipGraph::Line &line : m_lines) {
        painter->setPen(QPen(line.colour, kLineWidth, Qt::SolidLine, Qt::RoundCap));
        painter->drawLine(line.from, line.to);
    }
    const QFont font = labelFont();
    const double ascent = QFontMetricsF(font).ascent();
    painter->setFont(font);
    painter->setPen(kLabelColour);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const QStaticText &label = m_labels[i];
        // The label's baseline is centred on the point 8 px above the line's midpoint.
        const QPointF baseline = m_lines[i].labelBaseline;
        painter->drawStaticText(QPointF(baseline.x() - label.size().width() / 2, baseline.y() - ascent),
                                label);
    }
}

} // namespace tessaly
