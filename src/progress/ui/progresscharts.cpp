/*
 * Keeps the last two day lists and rebuilds both charts from them whenever the data or the palette
 * changes. Each rebuild empties the chart, adds a fresh series, adds and attaches two axes, and
 * then styles the result, which also sets the titles. The charts own what is added to them, so the
 * widget holds pointers to the views alone and looks up the rest through them.
 */
#include "progress/ui/progresscharts.h"

#include "app/i18n.h"
#include "app/ui/theme.h"
#include "progress/progressrules.h"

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

QChartView *chartView(QWidget *parent, const char *name)
{
    // The view takes ownership of the chart, and the parent owns the view.
    auto *view = new QChartView(new QChart, parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(220);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    return view;
}

// Series and axes go before a chart is drawn again; a removed axis is the caller's to delete.
void clear(QChart *chart)
{
    // Removing the series deletes them too, so no series is still attached when its axis is
    // deleted. The loop runs over a returned copy of the list, which makes removing axes inside it
    // possible.
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

// A value axis from 0 with room above the highest value.
QValueAxis *valueAxis(qint64 highest)
{
    auto *axis = new QValueAxis;
    // The floor of 10 keeps a usable scale when no words were written: the axis then ends at 11. A
    // highest value of 1000 gives 1100, with ticks at 0, 275, 550, 825 and 1100.
    axis->setRange(0, double(std::max<qint64>(highest, 10)) * 1.1);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTickCount(5);
    return axis;
}

} // namespace

ProgressCharts::ProgressCharts(QWidget *parent)
    : ProgressCard(parent)
    , m_weekView(chartView(this, "weekChart"))
    , m_monthView(chartView(this, "monthChart"))
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(m_weekView, 1);
    row->addWidget(m_monthView, 1);
    body()->addLayout(row);
}

void ProgressCharts::showDays(const std::vector<DayWords> &week, const std::vector<DayWords> &monthCumulative)
{
    // The same figures may be shown again and again; equal lists skip the rebuild of both charts.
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
    // Colours are copied into pens, brushes and bars while drawing, so a new palette reaches the
    // charts through a redraw from the stored lists.
    if (event->type() == QEvent::PaletteChange) {
        drawWeek();
        drawMonth();
    }
    ProgressCard::changeEvent(event);
}

void ProgressCharts::drawWeek()
{
    QChart *chart = m_weekView->chart();
    clear(chart);
    auto *set = new QBarSet(QString());
    QStringList labels;
    qint64 highest = 0;
    for (const DayWords &day : m_week) {
        *set << double(day.words);
        labels << ProgressRules::shortLabel(day.day);
        highest = std::max(highest, day.words);
    }
    set->setColor(palette().color(QPalette::Highlight));
    set->setBorderColor(Qt::transparent);
    auto *series = new QBarSeries;
    series->append(set);
    // attachAxis needs the series and the axis to be in the chart already, hence add first and
    // attach after.
    chart->addSeries(series);
    auto *days = new QBarCategoryAxis;
    days->append(labels);
    chart->addAxis(days, Qt::AlignBottom);
    series->attachAxis(days);
    QValueAxis *words = valueAxis(highest);
    chart->addAxis(words, Qt::AlignLeft);
    series->attachAxis(words);
    styleChart(chart);
}

void ProgressCharts::drawMonth()
{
    QChart *chart = m_monthView->chart();
    clear(chart);
    auto *series = new QLineSeries;
    auto *days = new QCategoryAxis;
    // Puts a label at its day's own position; the default would centre it in the range between two
    // labels.
    days->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const int count = int(m_month.size());
    // With 30 days the labelled indexes are 4, 9, 14, 19, 24 and 29.
    for (int i = 0; i < count; ++i) {
        series->append(i, double(m_month.at(std::size_t(i)).words));
        // Every fifth day from the last, so today is always labelled.
        if ((count - 1 - i) % monthLabelEvery == 0)
            days->append(ProgressRules::shortLabel(m_month.at(std::size_t(i)).day), i);
    }
    // One day or none would give a range of zero width, so the axis spans at least 0 to 1.
    days->setRange(0, std::max(1, count - 1));
    series->setPen(QPen(palette().color(QPalette::Highlight), 2.5));
    chart->addSeries(series);
    chart->addAxis(days, Qt::AlignBottom);
    series->attachAxis(days);
    // In a running total the last entry stands for the highest, so no search is needed; an empty
    // list counts as 0.
    QValueAxis *words = valueAxis(m_month.empty() ? 0 : m_month.back().words);
    chart->addAxis(words, Qt::AlignLeft);
    series->attachAxis(words);
    styleChart(chart);
}

void ProgressCharts::styleChart(QChart *chart)
{
    chart->setBackgroundVisible(false);
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    const QColor text = palette().color(QPalette::WindowText);
    QColor grid = text;
    grid.setAlphaF(0.12f);
    chart->setTitleBrush(text);
    QFont title = Theme::interfaceFont(13);
    title.setWeight(QFont::DemiBold);
    chart->setTitleFont(title);
    // Reaches the axes already in the chart, so styling has to come after they are added.
    for (QAbstractAxis *axis : chart->axes()) {
        axis->setLabelsBrush(text);
        axis->setLabelsFont(Theme::interfaceFont(11));
        axis->setGridLineColor(grid);
        axis->setLinePenColor(grid);
    }
    retranslate();
}

} // namespace tessaly
