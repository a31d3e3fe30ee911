#pragma once

#include "progress/progressfigures.h"
#include "progress/ui/progresscard.h"

#include <vector>

class QBarCategoryAxis;
class QBarSet;
class QCategoryAxis;
class QChartView;
class QLineSeries;
class QValueAxis;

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
    // Colours and fonts from the palette.
    void restyle();

    QChartView *m_weekView = nullptr;
    QChartView *m_monthView = nullptr;
    QBarSet *m_weekSet = nullptr;
    QBarCategoryAxis *m_weekDays = nullptr;
    QValueAxis *m_weekWords = nullptr;
    QLineSeries *m_monthLine = nullptr;
    QCategoryAxis *m_monthDays = nullptr;
    QValueAxis *m_monthWords = nullptr;
    std::vector<DayWords> m_week;
    std::vector<DayWords> m_month;
};

} // namespace tessaly
