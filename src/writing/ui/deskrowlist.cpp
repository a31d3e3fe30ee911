/*
 * Lays out and paints a list of wrapped text rows as one widget. Size queries and painting all go
 * through layOut(), which turns the one-line widths from measure() into one rectangle per row for
 * a given width. These results are caches filled on first use, and changeEvent() drops them when
 * the font or style changes.
 */
#include "writing/ui/deskrowlist.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <climits>

namespace tessaly {

namespace {

constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

DeskRowList::DeskRowList(const QStringList &rows, QWidget *parent)
    : QWidget(parent)
    , m_rows(rows)
{
    // Without this flag in the policy, a parent layout would not ask heightForWidth(), and wrapped
    // rows would not get the height they need.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void DeskRowList::measure() const
{
    if (!m_naturalWidths.empty() || m_rows.isEmpty())
        return;
    const QFontMetrics metrics = fontMetrics();
    for (const QString &row : m_rows)
        m_naturalWidths.push_back(metrics.horizontalAdvance(row));
}

void DeskRowList::layOut(int width) const
{
    // Only one width is remembered. sizeHint() lays out at its own width and can replace the
    // rectangles, so paintEvent() calls this again with the real width.
    if (width == m_laidOutWidth)
        return;
    measure();
    m_laidOutWidth = width;
    m_rects.clear();
    const QFontMetrics metrics = fontMetrics();
    int top = 0;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // Most rows are one line at the panel's width; only longer ones are wrapped to measure.
        const int height =
            m_naturalWidths[size_t(i)] <= width
                ? metrics.height()
                : metrics.boundingRect(QRect(0, 0, width, INT_MAX), kFlags, m_rows[i]).height();
        m_rects.emplace_back(0, top, width, height);
        // With a line height of 20, one-line rows start at 0, 26 and 52.
        top += height + rowSpacing;
    }
}

int DeskRowList::heightForWidth(int width) const
{
    layOut(width);
    // QRect::bottom() is top + height - 1, hence the 1. The gap after the last row is not counted:
    // two rows of 20 give 46, not 52.
    return m_rects.empty() ? 0 : m_rects.back().bottom() + 1;
}

QSize DeskRowList::sizeHint() const
{
    // As wide as the longest row unwrapped, up to a readable line.
    if (m_hintWidth < 0) {
        measure();
        const int widest =
            m_naturalWidths.empty() ? 0 : *std::max_element(m_naturalWidths.begin(), m_naturalWidths.end());
        m_hintWidth = std::min(widest, fontMetrics().averageCharWidth() * 40);
    }
    return {m_hintWidth, heightForWidth(m_hintWidth)};
}

QSize DeskRowList::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 4, fontMetrics().height()};
}

void DeskRowList::paintEvent(QPaintEvent *event)
{
    layOut(width());
    QPainter painter(this);
    for (size_t i = 0; i < m_rects.size(); ++i) {
        if (m_rects[i].intersects(event->rect()))
            style()->drawItemText(&painter, m_rects[i], kFlags, palette(), isEnabled(), m_rows[qsizetype(i)],
                                  foregroundRole());
    }
}

void DeskRowList::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // The width must be reset as well as the measurements, or layOut() would return early at
        // an unchanged width and keep rectangles of the old font.
        m_laidOutWidth = -1;
        m_hintWidth = -1;
        m_naturalWidths.clear();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

} // namespace tessaly
