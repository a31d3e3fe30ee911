/*
 * Draws a row of equally sized boxes on a canvas inside a scroll area and reports the id of the
 * box that is pressed. setBoxes stores the boxes and the current id, sizes the canvas to fit them
 * and scrolls the current box into view. The canvas keeps no data of its own: it reads the strip's
 * members when it paints or handles a press. Painting, hit testing, sizing and scrolling all take
 * their places from boxRect, so a change of layout belongs there.
 */
#include "storybible/ui/timelinestrip.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QPainter>
#include <QPainterPath>

namespace tessaly {

namespace {

constexpr int kMargin = 8;
constexpr int kPadding = 10;

} // namespace

// Paints the strip's boxes; its size is the whole row's.
class TimelineStrip::Canvas final : public QWidget
{
public:
    explicit Canvas(TimelineStrip &strip)
        : m_strip(strip)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPalette colours = palette();
        const std::vector<TimelineBox> &boxes = m_strip.m_boxes;
        QPen connector(colours.color(QPalette::Mid), 2);
        // Writing the bound as i + 1 keeps an empty list out of the loop; size() - 1 would wrap
        // round, as the type is unsigned.
        for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
            const QRect from = boxRect(int(i));
            const QRect to = boxRect(int(i) + 1);
            painter.setPen(connector);
            painter.drawLine(QPoint(from.right(), from.center().y()), QPoint(to.left(), to.center().y()));
        }
        QFont smallFont = font();
        smallFont.setPixelSize(11);
        QFont largeFont = font();
        largeFont.setPixelSize(14);
        largeFont.setBold(true);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const QRect box = boxRect(int(i));
            const bool current = boxes[i].id == m_strip.m_current;
            QPainterPath path;
            // The half-pixel inset puts the one-pixel outline on whole pixels, so antialiasing
            // does not blur its straight sides.
            path.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
            painter.fillPath(path, colours.color(current ? QPalette::AlternateBase : QPalette::Base));
            painter.setPen(
                QPen(colours.color(current ? QPalette::Highlight : QPalette::Mid), current ? 2 : 1));
            painter.drawPath(path);
            const QRect inner = box.adjusted(kPadding, 6, -kPadding, -6);
            painter.setPen(colours.color(QPalette::PlaceholderText));
            painter.setFont(smallFont);
            const QFontMetrics smallMetrics(smallFont);
            painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop,
                             smallMetrics.elidedText(boxes[i].small, Qt::ElideRight, inner.width()));
            painter.setPen(colours.color(QPalette::Text));
            painter.setFont(largeFont);
            const QFontMetrics largeMetrics(largeFont);
            painter.drawText(inner, Qt::AlignLeft | Qt::AlignBottom,
                             largeMetrics.elidedText(boxes[i].large, Qt::ElideRight, inner.width()));
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // The event's position is in canvas coordinates, as boxRect's are, so no scroll offset is
        // added. A press in a gap or margin matches no box.
        for (std::size_t i = 0; i < m_strip.m_boxes.size(); ++i)
            if (boxRect(int(i)).contains(event->position().toPoint()))
                Q_EMIT m_strip.entryActivated(m_strip.m_boxes[i].id);
    }

private:
    TimelineStrip &m_strip;
};

TimelineStrip::TimelineStrip(QWidget *parent)
    : QScrollArea(parent)
    , m_canvas(new Canvas(*this))
{
    setObjectName(QStringLiteral("timelineStrip"));
    // The scroll area takes ownership of the canvas. As it is not resizable, the canvas keeps the
    // size that setBoxes gives it.
    setWidget(m_canvas);
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Room for the horizontal scroll bar is kept even while it is hidden, so its appearance does
    // not cover the boxes.
    setFixedHeight(boxHeight + 2 * kMargin + horizontalScrollBar()->sizeHint().height());
    m_canvas->resize(0, boxHeight + 2 * kMargin);
}

QRect TimelineStrip::boxRect(int index)
{
    return {kMargin + index * (boxWidth + gap), kMargin, boxWidth, boxHeight};
}

void TimelineStrip::setBoxes(std::vector<TimelineBox> boxes, const QString &currentId)
{
    m_boxes = std::move(boxes);
    m_current = currentId;
    const int count = int(m_boxes.size());
    // QRect::right() is the last pixel inside the box, hence the + 1. Two boxes end at 8 + 204 +
    // 168 = 380, and the margin makes the canvas 388 wide.
    m_canvas->resize(count == 0 ? 0 : boxRect(count - 1).right() + 1 + kMargin, boxHeight + 2 * kMargin);
    m_canvas->update();
    // The canvas already has its new size here, which the scroll range depends on. The margin of
    // 168 / 2 + 8 = 92 around the centre brings in the whole box; an id that matches no box leaves
    // the scroll position alone.
    for (int i = 0; i < count; ++i)
        if (m_boxes[std::size_t(i)].id == currentId)
            ensureVisible(boxRect(i).center().x(), boxRect(i).center().y(), boxWidth / 2 + kMargin, 0);
}

} // namespace tessaly
