/*
 * Joins a month model, a heading bar and a grid of cells into one calendar. The buttons,
 * showMonthOf() and an arrow key leaving the grid move the model and then pass through
 * changeMonth(), which rewrites the heading, refills the grid and announces the month. refresh()
 * refills the cells alone and emits nothing.
 */
#include "app/ui/updatecalendarwidget.h"

#include "app/i18n.h"
#include "app/ui/updatecalendargrid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

UpdateCalendarWidget::UpdateCalendarWidget(QWidget *parent)
    : QWidget(parent)
    , m_calendar(UpdateCalendar::today())
    , m_previous(new QToolButton)
    , m_next(new QToolButton)
    , m_heading(new QLabel)
    , m_grid(new UpdateCalendarGrid)
{
    m_previous->setArrowType(Qt::LeftArrow);
    m_next->setArrowType(Qt::RightArrow);
    m_previous->setAutoRaise(true);
    m_next->setAutoRaise(true);
    m_heading->setAlignment(Qt::AlignCenter);
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    m_heading->setFont(headingFont);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(m_previous);
    bar->addWidget(m_heading, 1);
    bar->addWidget(m_next);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addLayout(bar);
    layout->addWidget(m_grid, 1);

    connect(m_previous, &QToolButton::clicked, this, &UpdateCalendarWidget::showPrevious);
    connect(m_next, &QToolButton::clicked, this, &UpdateCalendarWidget::showNext);
    connect(m_grid, &UpdateCalendarGrid::dayChosen, this, &UpdateCalendarWidget::dayChosen);
    // The date alone picks the month, so the direction goes unused. The month must change first:
    // focusDate() ignores days that are not shown.
    connect(m_grid, &UpdateCalendarGrid::stepPastEdge, this, [this](int, const QDate &date) {
        showMonthOf(date);
        m_grid->focusDate(date);
    });
    // The starting month is set up without changeMonth(), so monthChanged() is not emitted for it.
    retranslate();
    refresh();
}

void UpdateCalendarWidget::setDaySource(DaySource source)
{
    m_source = std::move(source);
    refresh();
}

void UpdateCalendarWidget::setToolTipOrder(UpdateCalendar::ToolTipOrder order)
{
    m_grid->setToolTipOrder(order);
}

QString UpdateCalendarWidget::headingText() const
{
    return m_heading->text();
}

void UpdateCalendarWidget::refresh()
{
    std::vector<CalendarCell> cells = m_calendar.cells();
    // The source reads the cells before they are moved into the grid below. Without a source the
    // grid still gets its cells, with an empty hash.
    QHash<QString, CalendarDay> days = m_source ? m_source(cells) : QHash<QString, CalendarDay>();
    m_grid->setCells(std::move(cells), std::move(days));
}

void UpdateCalendarWidget::showPrevious()
{
    m_calendar.showPrevious();
    changeMonth();
}

void UpdateCalendarWidget::showNext()
{
    m_calendar.showNext();
    changeMonth();
}

void UpdateCalendarWidget::showMonthOf(const QDate &day)
{
    m_calendar.showMonthOf(day);
    changeMonth();
}

// Emits last, so a slot reading calendar() or headingText() finds the new month. It also emits
// when showMonthOf() names the month already shown.
void UpdateCalendarWidget::changeMonth()
{
    m_heading->setText(UpdateCalendar::heading(m_calendar.month(), I18n::instance().language()));
    refresh();
    Q_EMIT monthChanged(m_calendar.month());
}

void UpdateCalendarWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void UpdateCalendarWidget::retranslate()
{
    m_heading->setText(UpdateCalendar::heading(m_calendar.month(), I18n::instance().language()));
    m_previous->setToolTip(translate(QStringLiteral("updateCalendar.previous")));
    // The buttons show only an arrow, so a screen reader needs the name.
    m_previous->setAccessibleName(m_previous->toolTip());
    m_next->setToolTip(translate(QStringLiteral("updateCalendar.next")));
    m_next->setAccessibleName(m_next->toolTip());
    // Cells hold dates and day keys but no translated text, so the day source is not asked again.
    m_grid->update();
}

} // namespace tessaly
