#pragma once

#include <QtGlobal>

class QAbstractAxis;
class QAbstractSeries;
class QChart;
class QChartView;
class QPalette;
class QValueAxis;
class QWidget;

namespace tessaly {

// The pieces every chart of the progress and platform views is made of, so they look alike in
// both themes.
class ChartKit final
{
public:
    static QChartView *view(QWidget *parent, const char *objectName);
    // Whole numbers from 0, with room above the highest value.
    static QValueAxis *valueAxis();
    static void fitValues(QValueAxis *axis, qint64 highest);
    // Series and axes are made once and attached once; new figures change their values only.
    // Replacing axes on a chart not yet laid out leaves the old axes' labels drawn beside the new.
    static void attach(QChart *chart, QAbstractSeries *series, QAbstractAxis *categories, QValueAxis *values);
    // Title, axes and grid in the palette's text colour, no background or legend.
    static void restyle(QChart *chart, const QPalette &palette);
};

} // namespace tessaly
