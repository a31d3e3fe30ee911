/*
 * Paints equally wide rounded bars across the full width, the current step and those before it in
 * the highlight colour.
 */
#include "settings/ui/stepindicator.h"

#include <QPainter>

namespace tessaly {

StepIndicator::StepIndicator(int stepCount, QWidget *parent)
    : QWidget(parent)
    , m_stepCount(stepCount)
{
    setObjectName(QStringLiteral("stepIndicator"));
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StepIndicator::setCurrentStep(int step)
{
    m_current = step;
    // Only schedules a repaint. The step is not clamped: a negative one fills no bar, one past the
    // end fills them all.
    update();
}

void StepIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int gap = 6;
    // There is one gap fewer than bars: 240 pixels and 4 steps give (240 - 18) / 4 = 55.5 each.
    const double barWidth = (width() - gap * (m_stepCount - 1)) / static_cast<double>(m_stepCount);
    QColor idle = palette().color(QPalette::WindowText);
    idle.setAlphaF(0.15);
    for (int i = 0; i < m_stepCount; ++i) {
        painter.setBrush(i <= m_current ? palette().color(QPalette::Highlight) : idle);
        const QRectF bar(i * (barWidth + gap), 0, barWidth, height());
        painter.drawRoundedRect(bar, height() / 2.0, height() / 2.0);
    }
}

} // namespace tessaly
