#pragma once

#include "progress/progressfigures.h"

#include <QWidget>

#include <vector>

namespace tessaly {

// The heatmap's cells, oldest first, seven to a column; each tells its day and words on hover.
class HeatmapGrid final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeatmapGrid)

public:
    static constexpr int rows = 7;

    explicit HeatmapGrid(QWidget *parent = nullptr);

    void setCells(const std::vector<DayWords> &cells);
    // The colour of a level (0 empty … 3), shared with the legend.
    static QColor levelColor(const QPalette &palette, int level);
    // The index of the cell at a point, or -1.
    int cellAt(const QPoint &point) const;
    QString toolTipOf(int index) const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    qreal pitch() const;

    std::vector<DayWords> m_cells;
};

} // namespace tessaly
