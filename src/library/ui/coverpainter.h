#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

namespace tessaly {

// Draws a book cover: the picture filling the rectangle, or without one a vertical gradient from
// the theme colour to a darker mix of it.
class CoverPainter final
{
public:
    static void paint(QPainter &painter, const QRectF &rect, const QImage &picture, const QColor &theme,
                      qreal radius);
    static QColor themeColorOf(const QString &text);
    // The lower end of the gradient: the theme colour mixed with black.
    static QColor darkerMix(const QColor &theme);
};

} // namespace tessaly
