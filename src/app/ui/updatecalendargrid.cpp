/*
 * Draws a calendar as rows of day cells with dots for scheduled items and entries, and lets mouse
 * and keyboard choose a day. setCells() supplies the cells and the data looked up by their day
 * keys. Painting, hit testing and tool tips share cellRect(), so they agree on where a cell is.
 * m_focused is an index into the cells, or -1 for none; clicks, arrow keys and focusDate() move
 * it. The grid never changes the shown range itself: it emits stepPastEdge and leaves that to the
 * receiver.
 */
#include "app/ui/updatecalendargrid.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace tessaly {

namespace {

constexpr int kGap = 4;
constexpr int kMinCell = 30;
constexpr int kCellHeight = 44;
constexpr qreal kDot = 6;

QColor scheduledColor(const QPalette &palette)
{
    return palette.color(QPalette::Highlight);
}

QColor entryColor()
{
    return QColor(QStringLiteral("#22a06b"));
}

} // namespace

UpdateCalendarGrid::UpdateCalendarGrid(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    // Focus by Tab and by click; without it the arrow keys would not reach keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void UpdateCalendarGrid::setCells(std::vector<CalendarCell> cells, QHash<QString, CalendarDay> days)
{
    // Both values describe the old cells, so they must be read before the new ones are moved in.
    const bool rowsChanged = cells.size() != m_cells.size();
    const QDate focusedDate = m_focused >= 0 ? m_cells[std::size_t(m_focused)].date : QDate();
    m_cells = std::move(cells);
    m_days = std::move(days);
    const auto kept = std::find_if(m_cells.cbegin(), m_cells.cend(),
                                   [&](const CalendarCell &cell) { return cell.date == focusedDate; });
    const auto today =
        std::find_if(m_cells.cbegin(), m_cells.cend(), [](const CalendarCell &cell) { return cell.today; });
    const auto first =
        std::find_if(m_cells.cbegin(), m_cells.cend(), [](const CalendarCell &cell) { return cell.inMonth; });
    // Focus follows the date, not the position. If the old date is still shown it keeps the focus,
    // otherwise today gets it, then the first day of the month, and with none of these the index
    // becomes -1.
    const auto focus = kept != m_cells.cend() ? kept : today != m_cells.cend() ? today : first;
    m_focused = focus != m_cells.cend() ? int(focus - m_cells.cbegin()) : -1;
    // The size hints depend on the number of rows, so the surrounding layout has to ask for them
    // again.
    if (rowsChanged)
        updateGeometry();
    update();
}

CalendarDay UpdateCalendarGrid::dayOf(int index) const
{
    // A day without data yields a default CalendarDay; an index outside the cells is not allowed.
    return m_days.value(m_cells.at(std::size_t(index)).dayKey);
}

int UpdateCalendarGrid::headerHeight() const
{
    return fontMetrics().height() + kGap * 2;
}

QSize UpdateCalendarGrid::sizeHint() const
{
    // The cell height also serves as the preferred width: seven columns ask for 7 * (44 + 4) = 336
    // pixels.
    return {UpdateCalendar::weekDays * (kCellHeight + kGap), headerHeight() + rows() * (kCellHeight + kGap)};
}

QSize UpdateCalendarGrid::minimumSizeHint() const
{
    return {UpdateCalendar::weekDays * (kMinCell + kGap), headerHeight() + rows() * (kMinCell + kGap)};
}

QRect UpdateCalendarGrid::cellRect(int index) const
{
    // Whole-number division leaves the remainder unused at the right: 340 pixels in seven columns
    // give 48 each and 4 left over.
    const int columnWidth = width() / UpdateCalendar::weekDays;
    // The inner max avoids a division by zero without cells. The outer one keeps rows at 30
    // pixels, so in a very low widget they run past the bottom instead of collapsing.
    const int rowHeight = std::max(kMinCell, (height() - headerHeight()) / std::max(1, rows()));
    const int column = index % UpdateCalendar::weekDays;
    const int row = index / UpdateCalendar::weekDays;
    // Half the gap goes on each side: a column of 48 holds a cell of 44 that starts 2 pixels in.
    return {column * columnWidth + kGap / 2, headerHeight() + row * rowHeight + kGap / 2, columnWidth - kGap,
            rowHeight - kGap};
}

int UpdateCalendarGrid::cellAt(const QPoint &point) const
{
    // Points in the gaps or in the weekday header belong to no cell and give -1.
    for (int index = 0; index < int(m_cells.size()); ++index) {
        if (cellRect(index).contains(point))
            return index;
    }
    return -1;
}

QString UpdateCalendarGrid::toolTipOf(int index) const
{
    return UpdateCalendar::toolTip(dayOf(index), m_order);
}

bool UpdateCalendarGrid::event(QEvent *event)
{
    // Tool tips have no handler of their own in QWidget, so they are caught here. Passing the
    // cell's rectangle makes the tip disappear once the mouse leaves that cell.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = cellAt(help->pos());
        if (index < 0)
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), toolTipOf(index), this, cellRect(index));
        return true;
    }
    return QWidget::event(event);
}

void UpdateCalendarGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QStringList names = UpdateCalendar::weekdayNames();
    const int columnWidth = width() / UpdateCalendar::weekDays;
    QColor muted = palette().color(QPalette::WindowText);
    muted.setAlphaF(0.6f);
    painter.setPen(muted);
    // The second condition guards against a list with fewer names than columns.
    for (int column = 0; column < UpdateCalendar::weekDays && column < names.size(); ++column)
        painter.drawText(QRect(column * columnWidth, 0, columnWidth, headerHeight()), Qt::AlignCenter,
                         names.at(column));
    for (int index = 0; index < int(m_cells.size()); ++index)
        paintCell(painter, index);
}

void UpdateCalendarGrid::paintCell(QPainter &painter, int index) const
{
    const CalendarCell &cell = m_cells[std::size_t(index)];
    const QRectF rect = cellRect(index);
    const QPalette &colors = palette();
    QColor background = colors.color(QPalette::WindowText);
    background.setAlphaF(cell.inMonth ? 0.05f : 0.02f);
    QColor text = colors.color(QPalette::WindowText);
    text.setAlphaF(cell.inMonth ? 1.0f : 0.35f);
    painter.setPen(Qt::NoPen);
    // Today's cell is filled with the highlight colour, so its number and its dot for scheduled
    // items switch to the highlighted text colour; a highlight dot would be invisible on it.
    painter.setBrush(cell.today ? colors.color(QPalette::Highlight) : background);
    painter.drawRoundedRect(rect, 6, 6);
    if (index == m_focused && hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colors.color(QPalette::Highlight).darker(130), 2));
        // The pen is 2 pixels wide and centred on its path, so moving the path in by 1 keeps the
        // ring inside the cell.
        painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), 6, 6);
    }
    painter.setPen(cell.today ? colors.color(QPalette::HighlightedText) : text);
    painter.drawText(rect.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QString::number(cell.date.day()));

    const CalendarDay day = m_days.value(cell.dayKey);
    std::vector<QColor> dots;
    if (day.scheduled > 0)
        dots.push_back(cell.today ? colors.color(QPalette::HighlightedText) : scheduledColor(colors));
    if (day.entries > 0)
        dots.push_back(entryColor());
    // Two dots take 2 * 6 + 3 = 15 pixels and start 7.5 left of the centre. The size is cast to
    // int before subtracting, because an unsigned 0 - 1 would wrap to a huge number.
    const qreal dotsWidth = qreal(dots.size()) * kDot + qreal(std::max<int>(0, int(dots.size()) - 1)) * 3;
    qreal x = rect.center().x() - dotsWidth / 2;
    painter.setPen(Qt::NoPen);
    // Each dot is a copy, so it can be faded for days outside the month.
    for (QColor dot : dots) {
        if (!cell.inMonth)
            dot.setAlphaF(0.5f);
        painter.setBrush(dot);
        painter.drawEllipse(QRectF(x, rect.bottom() - kDot - 5, kDot, kDot));
        x += kDot + 3;
    }
}

void UpdateCalendarGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = cellAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || index < 0)
        return QWidget::mouseReleaseEvent(event);
    // Focus moves before the signal, so a receiver that answers with setCells() has the clicked
    // date kept if it is still shown.
    m_focused = index;
    update();
    Q_EMIT dayChosen(m_cells[std::size_t(index)].date);
}

void UpdateCalendarGrid::focusDate(const QDate &date)
{
    const auto cell = std::find_if(m_cells.cbegin(), m_cells.cend(),
                                   [&](const CalendarCell &shown) { return shown.date == date; });
    // A date that is not shown leaves the focus where it was. After stepPastEdge, the new cells
    // must therefore be set before this is called with the target date.
    if (cell == m_cells.cend())
        return;
    m_focused = int(cell - m_cells.cbegin());
    update();
}

void UpdateCalendarGrid::moveFocus(int step)
{
    if (m_focused < 0)
        return;
    // Steps count cells, and the date arithmetic below takes one cell as one day, so the cells
    // must be consecutive days.
    const int next = m_focused + step;
    if (next < 0 || next >= int(m_cells.size())) {
        // The focus stays put here. With 35 cells and the last one focused, Down leads to index
        // 41, so the signal carries 1 and the date seven days later.
        Q_EMIT stepPastEdge(step < 0 ? -1 : 1, m_cells[std::size_t(m_focused)].date.addDays(step));
        return;
    }
    m_focused = next;
    update();
}

void UpdateCalendarGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        return moveFocus(-1);
    case Qt::Key_Right:
        return moveFocus(1);
    case Qt::Key_Up:
        return moveFocus(-UpdateCalendar::weekDays);
    case Qt::Key_Down:
        return moveFocus(UpdateCalendar::weekDays);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_focused >= 0)
            Q_EMIT dayChosen(m_cells[std::size_t(m_focused)].date);
        return;
    default:
        // Keys the grid does not use go to the base class, which lets the parent widgets have
        // them.
        QWidget::keyPressEvent(event);
    }
}

} // namespace tessaly
