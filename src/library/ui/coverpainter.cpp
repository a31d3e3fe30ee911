/*
 * Draws a cover into a rounded rectangle, from a picture or, when the image is null, from the
 * theme colour alone. The painter's state is restored afterwards, so callers can go on drawing
 * over the cover with their own settings.
 */
#include "library/ui/coverpainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tessaly {

QColor CoverPainter::themeColorOf(const QString &text)
{
    // Empty or unreadable text falls back to a fixed colour, so callers can use the result without
    // checking it.
    const QColor color = QColor::fromString(text);
    return color.isValid() ? color : QColor(0xc6, 0x6b, 0x4f);
}

QColor CoverPainter::darkerMix(const QColor &theme)
{
    // Each channel keeps 55 percent, so 200 becomes 110. The alpha is not carried over; the result
    // is opaque.
    constexpr double kept = 0.55;
    return QColor::fromRgbF(float(theme.redF() * kept), float(theme.greenF() * kept),
                            float(theme.blueF() * kept));
}

void CoverPainter::paint(QPainter &painter, const QRectF &rect, const QImage &picture, const QColor &theme,
                         qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(rect, radius, radius);
    // The clip does two jobs: it rounds the corners and cuts off what a scaled picture has beyond
    // the rectangle.
    painter.setClipPath(clip);
    if (picture.isNull()) {
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, theme);
        gradient.setColorAt(1, darkerMix(theme));
        painter.fillRect(rect, gradient);
    } else {
        // Fill the card, cropping the picture's overhang evenly.
        const QSizeF scaled = QSizeF(picture.size()).scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
        // A square picture of 400 x 400 on a cover of 160 x 223 is scaled to 223 x 223, and 31.5
        // pixels are cut off on each side.
        const QRectF target(rect.center().x() - scaled.width() / 2, rect.center().y() - scaled.height() / 2,
                            scaled.width(), scaled.height());
        painter.drawImage(target, picture);
    }
    painter.restore();
}

} // namespace tessaly
