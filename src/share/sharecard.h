#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

namespace tessaly {

// The colours a share card is drawn in.
struct ShareCardColors
{
    QColor background;
    QColor text;
    QColor muted;
    QColor accent;
};

// Draws the card's content into a rectangle of the card's pixel size at (0, 0).
using ShareCardPainter = std::function<void(QPainter &, const QSize &, const ShareCardColors &)>;

namespace ShareCard {

// "light", "dark" and "gold", in the order the dialog offers them.
QStringList themes();
// light: the interface's card colour with its text colour; dark: the dark sidebar with its text;
// gold: the page background with the accent as text. Unknown themes read as light.
ShareCardColors colorsOf(const QString &theme);
// The card at scale × its pixel size: a rounded card of the theme's background on a transparent
// image, its content drawn by paint.
QImage render(const QSize &size, const QString &theme, const ShareCardPainter &paint, qreal scale);
QByteArray png(const QImage &image);
// Preview scale: 38 % for a card wider than tall, else 48 %.
qreal previewScale(const QSize &size);

} // namespace ShareCard

} // namespace tessaly
