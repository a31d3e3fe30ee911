/*
 * Renders a themed card into an image and encodes it as PNG. render prepares the rounded
 * background, then calls the painter function it was given, which works in unscaled card
 * coordinates. The same content therefore serves the small preview and the enlarged export.
 */
#include "share/sharecard.h"

#include "app/themecolors.h"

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
    const auto color = [](bool dark, const char *name) {
        return ThemeColors::color(dark, QString::fromLatin1(name));
    };
    if (theme == QLatin1String("dark"))
        return {color(true, "surface"), color(true, "text"), color(true, "muted"),
                ThemeColors::defaultAccent(true)};
    const QColor accent = ThemeColors::defaultAccent(false);
    if (theme == QLatin1String("gold"))
        return {color(false, "bg"), accent, color(false, "muted"), accent};
    return {color(false, "card"), color(false, "text"), color(false, "muted"), accent};
}

QImage render(const QSize &size, const QString &theme, const ShareCardPainter &paint, qreal scale)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners outside the rounded card are not
    // painted later.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // The image has the scaled size, the painter keeps card units: at scale 2 a 1080 by 520 card
    // fills 2160 by 1040 pixels.
    painter.scale(scale, scale);
    const ShareCardColors colors = colorsOf(theme);
    QPainterPath card;
    // The shorter side decides: 520 gives a radius of 20.8.
    const qreal radius = std::min(size.width(), size.height()) * 0.04;
    card.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
    painter.fillPath(card, colors.background);
    // Content that reaches the edge is cut to the rounded corners.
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
    // A square card counts as not wider: 1080 by 1080 previews at about 518 pixels, 1080 by 520 at
    // about 410 wide.
    return size.width() > size.height() ? 0.38 : 0.48;
}

} // namespace tessaly::ShareCard
