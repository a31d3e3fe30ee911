/*
 * Draws a filled circle whose opacity follows an endless animation, which the show and hide events
 * start and stop.
 */
#include "app/ui/pulsingdot.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tessaly {

namespace {

constexpr int kPeriodMs = 1600;

} // namespace

PulsingDot::PulsingDot(QWidget *parent)
    : QWidget(parent)
    , m_pulse(new QVariantAnimation(this))
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pulse->setDuration(kPeriodMs);
    m_pulse->setLoopCount(-1);
    // The first and last keys are equal, so the loop restarts without a jump. Over 1600 ms the
    // opacity falls from 1.0 to 0.35 at 800 ms and climbs back; at 400 ms it is 0.675.
    m_pulse->setKeyValueAt(0, 1.0);
    m_pulse->setKeyValueAt(0.5, 0.35);
    m_pulse->setKeyValueAt(1, 1.0);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_opacity = value.toReal();
        update();
    });
}

bool PulsingDot::isPulsing() const
{
    return m_pulse->state() == QAbstractAnimation::Running;
}

void PulsingDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor colour = palette().color(QPalette::Highlight);
    colour.setAlphaF(float(m_opacity));
    painter.setBrush(colour);
    painter.drawEllipse(rect());
}

void PulsingDot::showEvent(QShowEvent *event)
{
    // Running only between show and hide spares the repaints of a dot that is hidden.
    m_pulse->start();
    QWidget::showEvent(event);
}

void PulsingDot::hideEvent(QHideEvent *event)
{
    m_pulse->stop();
    QWidget::hideEvent(event);
}

} // namespace tessaly
