/*
 * Makes and styles the parts of a chart. A caller creates a view and a value axis and joins them
 * to a series through attach(), then uses fitValues() for new figures and restyle() for a new
 * palette. The view owns its chart, and the chart owns the series and axes once they are attached.
 */
#include "progress/ui/chartkit.h"

#include "app/ui/theme.h"

#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QValueAxis>

#include <algorithm>

namespace tessaly {

QChartView *ChartKit::view(QWidget *parent, const char *objectName)
{
    auto *view = new QChartView(new QChart, parent);
    view->setObjectName(QString::fromLatin1(objectName));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(220);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    return view;
}

QValueAxis *ChartKit::valueAxis()
{
    auto *axis = new QValueAxis;
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTickCount(5);
    fitValues(axis, 0);
    return axis;
}

void ChartKit::fitValues(QValueAxis *axis, qint64 highest)
{
    // The floor of 10 keeps a chart without words from having a range of no height: 0 gives 0 to
    // 11, 1000 gives 0 to 1100.
    axis->setRange(0, double(std::max<qint64>(highest, 10)) * 1.1);
}

void ChartKit::attach(QChart *chart, QAbstractSeries *series, QAbstractAxis *categories, QValueAxis *values)
{
    // The chart must hold the series and both axes before attachAxis() can link them.
    chart->addSeries(series);
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(values);
}

void ChartKit::restyle(QChart *chart, const QPalette &palette)
{
    const QColor text = palette.color(QPalette::WindowText);
    QColor grid = text;
    grid.setAlphaF(0.12f);
    QFont title = Theme::interfaceFont(13);
    title.setWeight(QFont::DemiBold);
    chart->setBackgroundVisible(false);
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setTitleBrush(text);
    chart->setTitleFont(title);
    // Reaches only axes the chart already has, so restyling belongs after attach().
    for (QAbstractAxis *axis : chart->axes()) {
        axis->setLabelsBrush(text);
        axis->setLabelsFont(Theme::interfaceFont(11));
        axis->setGridLineColor(grid);
        axis->setLinePenColor(grid);
    }
}

} // namespace tessaly
