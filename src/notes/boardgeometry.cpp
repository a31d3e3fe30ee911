/*
 * Converts between screen pixels and plane pixels for the canvas. The functions keep no state: the
 * caller passes zoom and pan in and stores what comes back.
 */
#include "notes/boardgeometry.h"

#include <algorithm>
#include <cmath>

namespace tessaly::BoardGeometry {

namespace {

// Halves round up, negative positions included, as a browser's rounding did.
int rounded(double value)
{
    return int(std::floor(value + 0.5));
}

} // namespace

double zoomAfterWheel(double zoom, int scrollDelta)
{
    if (scrollDelta == 0)
        return zoom;
    const double next = zoom + (scrollDelta > 0 ? -zoomStep : zoomStep);
    // Rounding to hundredths keeps repeated steps from gathering binary error. A step in from 1.8
    // gives 1.9, which is clamped back to 1.8.
    return std::clamp(std::round(next * 100.0) / 100.0, minimumZoom, maximumZoom);
}

QPoint newCardPosition(double zoom, QPointF pan)
{
    // Undoes pan, then zoom: with pan -100 and zoom 0.8, (60 + 100) / 0.8 gives 200.
    return {rounded((newCardInset - pan.x()) / zoom), rounded((newCardInset - pan.y()) / zoom)};
}

QPoint movedPosition(QPoint start, QPointF pointerDelta, double zoom)
{
    // A pointer delta of 30 at zoom 1.5 moves the card by 20.
    return {rounded(start.x() + pointerDelta.x() / zoom), rounded(start.y() + pointerDelta.y() / zoom)};
}

QSize resizedSize(QSize start, QPointF pointerDelta, double zoom)
{
    return {std::max(minimumCard.width(), rounded(start.width() + pointerDelta.x() / zoom)),
            std::max(minimumCard.height(), rounded(start.height() + pointerDelta.y() / zoom))};
}

int zoomPercent(double zoom)
{
    return rounded(zoom * 100.0);
}

} // namespace tessaly::BoardGeometry
