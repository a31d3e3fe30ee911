#pragma once

#include "app/updatecalendar.h"

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace tessaly {

class UpdateCalendarGrid;

// An update calendar: the month's heading between "previous" and "next", and its cells. It starts
// with the current month. The owner tells what each day holds through the day source, asked for
// the cells shown whenever the month changes and on refresh().
class UpdateCalendarWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateCalendarWidget)

public:
    using DaySource = std::function<QHash<QString, CalendarDay>(const std::vector<CalendarCell> &cells)>;

    explicit UpdateCalendarWidget(QWidget *parent = nullptr);

    void setDaySource(DaySource source);
    void setToolTipOrder(UpdateCalendar::ToolTipOrder order);
    const UpdateCalendar &calendar() const { return m_calendar; }
    UpdateCalendarGrid *grid() const { return m_grid; }
    QString headingText() const;

public Q_SLOTS:
    // Asks the day source again, for the month shown.
    void refresh();
    void showPrevious();
    void showNext();
    void showMonthOf(const QDate &day);

Q_SIGNALS:
    void dayChosen(const QDate &date);
    void monthChanged(const QDate &firstOfMonth);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void changeMonth();

    UpdateCalendar m_calendar;
    DaySource m_source;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QLabel *m_heading = nullptr;
    UpdateCalendarGrid *m_grid = nullptr;
};

} // namespace tessaly
