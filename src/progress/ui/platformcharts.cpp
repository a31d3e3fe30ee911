/*
 * Draws a line chart and a bar chart side by side from lists of labelled values. Each chart
 * remembers its last points and skips equal ones; otherwise its axis labels, values and value
 * range are replaced together. Colours come from the widget's palette and are set again when that
 * changes, a pass that also writes the chart titles.
 */
#include "progress/ui/platformcharts.h"

#include "app/i18n.h"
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

PlatformCharts::PlatformCharts(QWidget *parent)
    : ProgressCard(parent)
    , m_lineView(ChartKit::view(this, "platformViewsChart"))
    , m_barView(ChartKit::view(this, "platformBarsChart"))
    , m_line(new QLineSeries)
    , m_lineDates(new QCategoryAxis)
    , m_lineValues(ChartKit::valueAxis())
    , m_bars(new QBarSet(QString()))
    , m_barNames(new QBarCategoryAxis)
    , m_barValues(ChartKit::valueAxis())
{
    // Points sit at their index on the axis, so each label must stand at its value rather than in
    // the middle of the stretch before it.
    m_lineDates->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    ChartKit::attach(m_lineView->chart(), m_line, m_lineDates, m_lineValues);
    auto *series = new QBarSeries;
    series->append(m_bars);
    m_bars->setBorderColor(Qt::transparent);
    ChartKit::attach(m_barView->chart(), series, m_barNames, m_barValues);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(m_lineView, 1);
    row->addWidget(m_barView, 1);
    body()->addLayout(row);
    restyle();
}

void PlatformCharts::showLine(const std::vector<ChartPoint> &points)
{
    if (points == m_points)
        return;
    m_points = points;
    // Appending only adds to a category axis, so the dates of the previous line have to be removed
    // one by one.
    for (const QString &label : m_lineDates->categoriesLabels())
        m_lineDates->remove(label);
    QList<QPointF> values;
    qint64 highest = 0;
    const int count = int(points.size());
    // The division rounds up to keep within lineLabels: 12 points give 16 / 5 = 3, so indexes 2,
    // 5, 8 and 11 are labelled. No points would give 0, which the max lifts to 1.
    const int every = std::max(1, (count + lineLabels - 1) / lineLabels);
    for (int i = 0; i < count; ++i) {
        const ChartPoint &point = points[std::size_t(i)];
        values.append(QPointF(i, double(point.value)));
        highest = std::max(highest, point.value);
        // Counted from the last, so the newest date is always written; a label is written once.
        if ((count - 1 - i) % every == 0 && !m_lineDates->categoriesLabels().contains(point.label))
            m_lineDates->append(point.label, i);
    }
    // With one point or none the range is still 0 to 1, as an axis of no width could not be drawn
    // sensibly.
    m_lineDates->setRange(0, std::max(1, count - 1));
    m_line->replace(values);
    ChartKit::fitValues(m_lineValues, highest);
}

void PlatformCharts::showBars(const std::vector<ChartPoint> &bars)
{
    if (bars == m_barPoints)
        return;
    m_barPoints = bars;
    QStringList names;
    QList<qreal> values;
    qint64 highest = 0;
    for (const ChartPoint &bar : bars) {
        // The axis keeps one bar per distinct label; platforms may share a display name.
        QString name = bar.label;
        // A zero-width space makes a repeated name distinct without showing: of two bars with the
        // same label, the second gets one space and a third would get two.
        while (names.contains(name))
            name += QChar(0x200B);
        names << name;
        values << double(bar.value);
        highest = std::max(highest, bar.value);
    }
    m_bars->remove(0, m_bars->count());
    m_bars->append(values);
    m_barNames->setCategories(names);
    ChartKit::fitValues(m_barValues, highest);
}

void PlatformCharts::retranslate()
{
    m_lineView->chart()->setTitle(translate(QStringLiteral("platformStats.viewsTrend")));
    m_barView->chart()->setTitle(translate(QStringLiteral("platformStats.viewsByPlatform")));
}

void PlatformCharts::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        restyle();
    ProgressCard::changeEvent(event);
}

void PlatformCharts::restyle()
{
    // Colours set on a series do not follow the palette by themselves, so they are taken from it
    // again here.
    m_bars->setColor(palette().color(QPalette::Highlight));
    m_line->setPen(QPen(palette().color(QPalette::Highlight), 2.5));
    for (QChart *chart : {m_lineView->chart(), m_barView->chart()})
        ChartKit::restyle(chart, palette());
    // The constructor calls only restyle, so the first titles come from here.
    retranslate();
}

} // namespace tessaly
