/*
 * A label that can fade briefly to draw attention to a streak. While the animation runs,
 * paintEvent draws a cached picture of the text at the current opacity; otherwise the label paints
 * itself. The picture is made on demand and dropped whenever text, size or style may have changed.
 */
#include "progress/ui/streakbadge.h"

#include <QPainter>
#include <QStyle>
#include <QVariantAnimation>

namespace tessaly {

StreakBadge::StreakBadge(QWidget *parent)
    : QLabel(parent)
    , m_pulse(new QVariantAnimation(this))
{
    // Opacity falls from 1.0 to 0.45 at the midpoint and returns; a quarter of the way through it
    // is 0.725.
    m_pulse->setStartValue(1.0);
    m_pulse->setKeyValueAt(0.5, 0.45);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(pulseMs);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(m_pulse, &QVariantAnimation::finished, this, [this] {
        m_picture = QPixmap();
        update();
    });
}

void StreakBadge::showStreak(const QString &text, bool pulses)
{
    if (text != this->text()) {
        setText(text);
        m_picture = QPixmap();
    }
    // Only a change from not pulsing to pulsing starts the animation, so repeated calls do not
    // restart it. A hidden badge just remembers the wish, and showEvent acts on it.
    const bool starts = pulses && !m_pulses;
    m_pulses = pulses;
    if (!pulses)
        m_pulse->stop();
    else if (starts && isVisible())
        pulse();
}

bool StreakBadge::isPulsing() const
{
    return m_pulse->state() == QAbstractAnimation::Running;
}

void StreakBadge::pulse()
{
    m_pulse->stop();
    m_pulse->start();
}

void StreakBadge::takePicture()
{
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels to stay sharp: a 40 by 20 label at ratio 2 gets an 80 by 40 picture.
    m_picture = QPixmap(size() * ratio);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::transparent);
    QPainter painter(&m_picture);
    painter.setFont(font());
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), text(),
                          foregroundRole());
}

void StreakBadge::paintEvent(QPaintEvent *event)
{
    if (!isPulsing()) {
        QLabel::paintEvent(event);
        return;
    }
    if (m_picture.isNull())
        takePicture();
    QPainter painter(this);
    painter.setOpacity(m_pulse->currentValue().toDouble());
    painter.drawPixmap(0, 0, m_picture);
}

void StreakBadge::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    if (m_pulses)
        pulse();
}

void StreakBadge::hideEvent(QHideEvent *event)
{
    m_pulse->stop();
    m_picture = QPixmap();
    QLabel::hideEvent(event);
}

void StreakBadge::changeEvent(QEvent *event)
{
    // Font, palette or enabled state may have changed, and all of them are baked into the picture.
    m_picture = QPixmap();
    QLabel::changeEvent(event);
}

void StreakBadge::resizeEvent(QResizeEvent *event)
{
    m_picture = QPixmap();
    QLabel::resizeEvent(event);
}

} // namespace tessaly
