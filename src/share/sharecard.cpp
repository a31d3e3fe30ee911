#include "share/sharecard.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

namespace tessaly::ShareCard {

QStringList themes()
{
    return {QStringLiteral("light"), QStringLiteral("dark"), QStringLiteral("gold")};
}

ShareCardColors colorsOf(const QString &theme)
{
    // The interface's own colours (light and dark palettes of the frame).
    if (theme == QLatin1String("dark"))
        return {QColor(0x1e, 0x20, 0x25), QColor(0xeb, 0xe7, 0xe1), QColor(0x9b, 0x9e, 0xa6),
                QColor(0xd6, 0x8c, 0x62)};
    if (theme == QLatin1String("gold"))
        return {QColor(0xf7, 0xf5, 0xf1), QColor(0xb3, 0x5c, 0x3c), QColor(0x7a, 0x75, 0x6d),
                QColor(0xb3, 0x5c, 0x3c)};
    return {QColor(Qt::white), QColor(0x2a, 0x28, 0x25), QColor(0x7a, 0x75, 0x6d), QColor(0xb3, 0x5c, 0x3c)};
}

QImage render(const QSize &size, const QString &theme, const ShareCardPainter &paint, qreal scale)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    const ShareCardColors colors = colorsOf(theme);
    QPainterPath card;
    const qreal radius = std::min(size.width(), size.height()) * 0.04;
    card.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
    painter.fillPath(card, colors.background);
    painter.setClipPath(card);
    if (paint)
        paint(painter, size, colors);
    return image;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

qreal previewScale(const QSize &size)
{
    return size.width() > size.height() ? 0.38 : 0.48;
}

} // namespace tessaly::ShareCard
