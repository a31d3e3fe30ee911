#pragma once

#include "progress/ui/progresscard.h"

#include <QString>
#include <QStringList>

#include <vector>

class QBarCategoryAxis;
class QBarSet;
class QCategoryAxis;
class QChartView;
class QLineSeries;
class QValueAxis;

namespace tessaly {

// One point of the selected platform's views, labelled MM/DD.
struct ChartPoint
{
    QString label;
    qint64 value = 0;

    bool operator==(const ChartPoint &) const = default;
};

// The views of the selected platform over time (a line) and of every platform's latest entry
// (bars, labelled with the display names).
class PlatformCharts final : public ProgressCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlatformCharts)

public:
    // At most this many dates are written under the line.
    static constexpr int lineLabels = 5;

    explicit PlatformCharts(QWidget *parent = nullptr);

    void showLine(const std::vector<ChartPoint> &points);
    void showBars(const std::vector<ChartPoint> &bars);
    void retranslate();

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    QChartView *m_lineView = nullptr;
    QChartView *m_barView = nullptr;
    QLineSeries *m_line = nullptr;
    QCategoryAxis *m_lineDates = nullptr;
    QValueAxis *m_lineValues = nullptr;
    QBarSet *m_bars = nullptr;
    QBarCategoryAxis *m_barNames = nullptr;
    QValueAxis *m_barValues = nullptr;
    std::vector<ChartPoint> m_points;
    std::vector<ChartPoint> m_barPoints;
};

} // namespace tessaly
