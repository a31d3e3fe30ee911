/*
 * Paints day cells column by column and finds the cell under the mouse for its tooltip. Cell i
 * sits in column i / rows and row i % rows, and cellAt() reverses this. Painting and hit testing
 * both scale by pitch(), so they agree at any width.
 */
#include "progress/ui/heatmapgrid.h"

#include "app/dateformat.h"
#include "app/i18n.h"
#include "progress/progressrules.h"

#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

constexpr qreal maxPitch = 20;
constexpr qreal gapShare = 0.2;

} // namespace

HeatmapGrid::HeatmapGrid(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setMinimumHeight(rows * 8);
}

void HeatmapGrid::setCells(const std::vector<DayWords> &cells)
{
    m_cells = cells;
    // The size hint depends on the number of cells, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QColor HeatmapGrid::levelColor(const QPalette &palette, int level)
{
    if (level <= 0) {
        QColor empty = palette.color(QPalette::WindowText);
        empty.setAlphaF(0.08f);
        return empty;
    }
    QColor accent = palette.color(QPalette::Highlight);
    // Gives 0.3, 0.65 and 1.0 for levels 1 to 3. A level 4 would go beyond full opacity.
    accent.setAlphaF(float(0.3 + 0.35 * (level - 1)));
    return accent;
}

QSize HeatmapGrid::sizeHint() const
{
    // Rounds up, so a partly filled last column counts: with 7 rows, 10 cells give 16 / 7 = 2
    // columns.
    const int columns = int((m_cells.size() + rows - 1) / rows);
    return {int(columns * maxPitch), int(rows * pitch())};
}

qreal HeatmapGrid::pitch() const
{
    // At least one column, or an empty grid would divide by zero. For 52 columns, a width of 780
    // gives 15, while 1300 would give 25 and is capped at 20.
    const int columns = std::max<int>(1, int((m_cells.size() + rows - 1) / rows));
    return std::min(maxPitch, qreal(width()) / columns);
}

int HeatmapGrid::cellAt(const QPoint &point) const
{
    const qreal step = pitch();
    const int column = int(std::floor(point.x() / step));
    const int row = int(std::floor(point.y() / step));
    if (point.x() < 0 || point.y() < 0 || row >= rows)
        return -1;
    // A point right of the last column, or below the last cell in it, gives an index past the end
    // and so −1. The gap after a square counts as part of its cell.
    const int index = column * rows + row;
    return index < int(m_cells.size()) ? index : -1;
}

QString HeatmapGrid::toolTipOf(int index) const
{
    // The index must come from cellAt() and not be −1, since at() throws when out of range.
    const DayWords &cell = m_cells.at(std::size_t(index));
    return translate(QStringLiteral("progress.heatmapCell"),
                     {{QStringLiteral("date"), formatDate(cell.day, I18n::instance().language())},
                      {QStringLiteral("words"), QLocale().toString(cell.words)}});
}

bool HeatmapGrid::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = cellAt(help->pos());
        if (index < 0)
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), toolTipOf(index), this);
        return true;
    }
    return QWidget::event(event);
}

void HeatmapGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal step = pitch();
    // At the full pitch of 20 the square is 16 wide and leaves a gap of 4.
    const qreal side = step * (1 - gapShare);
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const int column = int(i) / rows;
        const int row = int(i) % rows;
        painter.setBrush(levelColor(palette(), ProgressRules::heatmapLevel(m_cells[i].words)));
        painter.drawRoundedRect(QRectF(column * step, row * step, side, side), 2.5, 2.5);
    }
}

} // namespace tessaly
