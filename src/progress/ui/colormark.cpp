/*
 * Paints one rounded square into a transparent pixmap that stays sharp on high-density screens.
 */
#include "progress/ui/colormark.h"

#include <QColor>
#include <QPainter>

namespace tessaly {

QPixmap colorMark(const QColor &color, int size, qreal radius, qreal devicePixelRatio)
{
    QPixmap mark(QSize(size, size) * devicePixelRatio);
    // Lets the drawing below use logical units: size 10 at ratio 2 is 20 pixels, still drawn as 0
    // to 10.
    mark.setDevicePixelRatio(devicePixelRatio);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(0, 0, size, size), radius, radius);
    return mark;
}

} // namespace tessaly
