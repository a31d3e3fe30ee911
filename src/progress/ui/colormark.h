#pragma once

#include <QPixmap>

class QColor;

namespace tessaly {

// A small filled mark in a book's colour, a rounded square or (radius = size / 2) a dot, drawn once
// into a picture: far cheaper for a label to show than a style sheet of its own.
QPixmap colorMark(const QColor &color, int size, qreal radius, qreal devicePixelRatio);

} // namespace tessaly
