#pragma once

#include "progress/progressfigures.h"
#include "progress/ui/progresscard.h"

#include <vector>

class QChart;
class QChartView;

namespace tessaly {

// "This week" (words per day as bars) and "This month cumulative" (the running total as a line),
// both labelled M/D.
class ProgressCharts final : public ProgressCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressCharts)

public:
    explicit ProgressCharts(QWidget *parent = nullptr);

    void showDays(const std::vector<DayWords> &week, const std::vector<DayWords> &monthCumulative);
    void retranslate();

protected:
    void changeEvent(QEvent *event) override;

private:
    void drawWeek();
    void drawMonth();
    void styleChart(QChart *chart);

    QChartView *m_weekView = nullptr;
    QChartView *m_monthView = nullptr;
    std::vector<DayWords> m_week;
    std::vector<DayWords> m_month;
};

} // namespace tessaly
