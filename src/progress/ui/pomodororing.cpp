/*
 * Paints a countdown dial from the last state handed in: setState stores the values and requests a
 * repaint, and paintEvent draws a faint full circle, an arc over it for what is left, and two
 * texts.
 */
#include "progress/ui/pomodororing.h"

#include "app/ui/theme.h"

#include <QPainter>

#include <algorithm>

namespace tessaly {

PomodoroRing::PomodoroRing(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(170, 170);
}

void PomodoroRing::setState(double remainingFraction, const QString &time, const QString &mode)
{
    // Keeps the arc between nothing and one full turn.
    m_fraction = std::clamp(remainingFraction, 0.0, 1.0);
    m_time = time;
    m_mode = mode;
    setAccessibleName(mode + QLatin1Char(' ') + time);
    update();
}

void PomodoroRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 10-pixel pen straddles the outline, so 5 pixels fall outside it: a 170-pixel widget
    // gives a side of 156 and a stroke from 2 to 168.
    const qreal side = std::min(width(), height()) - 14;
    const QRectF ring((width() - side) / 2, (height() - side) / 2, side, side);
    QColor track = palette().color(QPalette::WindowText);
    track.setAlphaF(0.1f);
    painter.setPen(QPen(track, 10, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(ring);
    // With a quarter left, the span below is -1440, or 90 degrees clockwise.
    painter.setPen(QPen(palette().color(QPalette::Highlight), 10, Qt::SolidLine, Qt::RoundCap));
    // Clockwise from twelve o'clock; Qt counts sixteenths of a degree, counter-clockwise.
    painter.drawArc(ring, 90 * 16, -int(m_fraction * 360 * 16));

    QFont big = Theme::interfaceFont(36);
    big.setWeight(QFont::DemiBold);
    painter.setFont(big);
    painter.setPen(palette().color(QPalette::WindowText));
    // Raising the bottom edge by 8% of the side lifts the centred time by 4%, away from the mode
    // text below.
    painter.drawText(ring.adjusted(0, 0, 0, -side * 0.08), Qt::AlignCenter, m_time);
    painter.setFont(Theme::interfaceFont(13));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(ring.adjusted(0, side * 0.62, 0, 0), Qt::AlignHCenter | Qt::AlignTop, m_mode);
}

} // namespace tessaly
