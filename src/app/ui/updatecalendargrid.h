#pragma once

#include "app/updatecalendar.h"

#include <QHash>
#include <QWidget>

#include <vector>

namespace tessaly {

// The cells of an update calendar under a row of weekday names: the day number, dimmed outside
// the month, today marked, a dot for scheduled platforms and one for entries, the counts on
// hover. A click, Enter or Space chooses a day; the arrow keys move between days.
class UpdateCalendarGrid final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateCalendarGrid)

public:
    explicit UpdateCalendarGrid(QWidget *parent = nullptr);

    void setCells(std::vector<CalendarCell> cells, QHash<QString, CalendarDay> days);
    void setToolTipOrder(UpdateCalendar::ToolTipOrder order) { m_order = order; }
    const std::vector<CalendarCell> &cells() const { return m_cells; }
    CalendarDay dayOf(int index) const;
    // The index of the cell at a point, or -1.
    int cellAt(const QPoint &point) const;
    QRect cellRect(int index) const;
    QString toolTipOf(int index) const;
    int focusedIndex() const { return m_focused; }
    // Moves the keyboard focus to a day shown; other days leave it where it is.
    void focusDate(const QDate &date);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void dayChosen(const QDate &date);
    // The arrow keys moved past the first or last cell shown: -1 back, +1 on.
    void stepPastEdge(int direction, const QDate &date);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int rows() const { return int(m_cells.size()) / UpdateCalendar::weekDays; }
    int headerHeight() const;
    void paintCell(QPainter &painter, int index) const;
    void moveFocus(int step);

    std::vector<CalendarCell> m_cells;
    QHash<QString, CalendarDay> m_days;
    UpdateCalendar::ToolTipOrder m_order = UpdateCalendar::ToolTipOrder::EntriesFirst;
    int m_focused = -1;
};

} // namespace tessaly
