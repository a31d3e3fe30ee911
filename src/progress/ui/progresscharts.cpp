/*
 * Draws the week's words per day as bars and the month's running total as a line, side by side.
 * The constructor creates the series and axes once, and showDays then replaces their contents when
 * the data differs from the copies kept here. Colours and titles travel separately through
 * restyle, which runs at construction and on a palette change.
 */
#include "progress/ui/progresscharts.h"

#include "app/i18n.h"
#include "progress/progressrules.h"
#include "progress/ui/chartkit.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace tessaly {

namespace {

constexpr int monthLabelEvery = 5;

} // namespace

ProgressCharts::ProgressCharts(QWidget *parent)
    : ProgressCard(parent)
    , m_weekView(ChartKit::view(this, "weekChart"))
    , m_monthView(ChartKit::view(this, "monthChart"))
    , m_weekSet(new QBarSet(QString()))
    , m_weekDays(new QBarCategoryAxis)
    , m_weekWords(ChartKit::valueAxis())
    , m_monthLine(new QLineSeries)
    , m_monthDays(new QCategoryAxis)
    , m_monthWords(ChartKit::valueAxis())
{
    // The series takes ownership of the set it is given; the member pointer stays for later
    // updates.
    auto *bars = new QBarSeries;
    bars->append(m_weekSet);
    m_weekSet->setBorderColor(Qt::transparent);
    ChartKit::attach(m_weekView->chart(), bars, m_weekDays, m_weekWords);
    // Puts each label at its day's own position instead of centring it in the interval that ends
    // there.
    m_monthDays->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    ChartKit::attach(m_monthView->chart(), m_monthLine, m_monthDays, m_monthWords);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(m_weekView, 1);
    row->addWidget(m_monthView, 1);
    body()->addLayout(row);
    restyle();
}

void ProgressCharts::showDays(const std::vector<DayWords> &week, const std::vector<DayWords> &monthCumulative)
{
    // Skips the redraw when both ranges are unchanged; if either differs, both charts are drawn
    // again.
    if (week == m_week && monthCumulative == m_month)
        return;
    m_week = week;
    m_month = monthCumulative;
    drawWeek();
    drawMonth();
}

void ProgressCharts::retranslate()
{
    m_weekView->chart()->setTitle(translate(QStringLiteral("progress.week")));
    m_monthView->chart()->setTitle(translate(QStringLiteral("progress.month")));
}

void ProgressCharts::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        restyle();
    ProgressCard::changeEvent(event);
}

void ProgressCharts::drawWeek()
{
    QStringList labels;
    QList<qreal> values;
    qint64 highest = 0;
    for (const DayWords &day : m_week) {
        values << double(day.words);
        labels << ProgressRules::shortLabel(day.day);
        highest = std::max(highest, day.words);
    }
    // Old bars are removed first, since append adds to what the set already holds.
    m_weekSet->remove(0, m_weekSet->count());
    m_weekSet->append(values);
    m_weekDays->setCategories(labels);
    ChartKit::fitValues(m_weekWords, highest);
}

// The x value is the index of the day, 0 for the oldest. With 30 days, indexes 4, 9, 14, 19, 24
// and 29 get a label.
void ProgressCharts::drawMonth()
{
    // The axis ignores a label it already has and an end value not above the last one, so old
    // categories must go before new ones are added.
    for (const QString &label : m_monthDays->categoriesLabels())
        m_monthDays->remove(label);
    QList<QPointF> points;
    const int count = int(m_month.size());
    for (int i = 0; i < count; ++i) {
        points.append(QPointF(i, double(m_month.at(std::size_t(i)).words)));
        // Every fifth day from the last, so today is always labelled.
        if ((count - 1 - i) % monthLabelEvery == 0)
            m_monthDays->append(ProgressRules::shortLabel(m_month.at(std::size_t(i)).day), i);
    }
    // The lower limit of 1 keeps the axis from collapsing to zero width when there are no days or
    // just one.
    m_monthDays->setRange(0, std::max(1, count - 1));
    m_monthLine->replace(points);
    // In a running total that does not fall, the last value is also the highest, so no search is
    // needed.
    ChartKit::fitValues(m_monthWords, m_month.empty() ? 0 : m_month.back().words);
}

void ProgressCharts::restyle()
{
    m_weekSet->setColor(palette().color(QPalette::Highlight));
    m_monthLine->setPen(QPen(palette().color(QPalette::Highlight), 2.5));
    for (QChart *chart : {m_weekView->chart(), m_monthView->chart()})
        ChartKit::restyle(chart, palette());
    retranslate();
}

} // namespace tessaly
