/*
 * Declares the card around the heatmap grid. Its label pointers are filled while the constructor
 * runs and are not owning: Qt's parent widgets delete the labels.
 */
#pragma once

#include "progress/ui/progresscard.h"

#include <vector>

class QLabel;

namespace tessaly {

class HeatmapGrid;
struct ProgressFigures;

// "Heatmap calendar": the last 364 days of writing logs, the legend, and the totals beneath.
class HeatmapCard final : public ProgressCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeatmapCard)

public:
    explicit HeatmapCard(QWidget *parent = nullptr);

    void showFigures(const ProgressFigures &figures);
    void retranslate();

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *legend();
    void paintSwatches();
    // Creates the caption and value labels and stores them in the given members; the detail label
    // must exist already.
    QWidget *total(QLabel *&caption, QLabel *&value, QLabel *detail = nullptr);

    HeatmapGrid *m_grid = nullptr;
    std::vector<QLabel *> m_swatches; // the legend's levels 0…3
    QLabel *m_less = nullptr;
    QLabel *m_more = nullptr;
    QLabel *m_totalCaption = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_averageCaption = nullptr;
    QLabel *m_average = nullptr;
    QLabel *m_bestCaption = nullptr;
    QLabel *m_bestDate = nullptr;
    QLabel *m_bestWords = nullptr;
    // Both outlive showFigures() so that a language change can format them again.
    QString m_bestDay;
    qint64 m_bestDayWords = 0;
};

} // namespace tessaly
