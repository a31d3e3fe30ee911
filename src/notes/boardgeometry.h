#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <vector>

namespace tessaly {

// The inspiration canvas: a viewport onto a fixed plane, drawn shifted by the pan offset (screen
// pixels) and scaled by the zoom around the plane's top-left corner. Card positions and sizes are
// whole plane pixels; positions are not limited to the plane.
namespace BoardGeometry {

inline constexpr QSize plane{2000, 1400};
// The viewport's height where the window has the room; a shorter window gives it what there is,
// down to the minimum, so the zoom line below stays in sight.
inline constexpr int viewportHeight = 720;
inline constexpr int minimumViewportHeight = 320;
inline constexpr QSize minimumCard{180, 140};
inline constexpr double minimumZoom = 0.6;
inline constexpr double maximumZoom = 1.8;
inline constexpr double zoomStep = 0.1;
// New cards land this far right of and below the viewport's top-left corner (screen pixels).
inline constexpr int newCardInset = 60;

// One wheel step, its delta signed as a scroll: positive scrolls down and zooms out by a step,
// negative zooms in; rounded to two decimals and kept within the limits.
double zoomAfterWheel(double zoom, int scrollDelta);
QPoint newCardPosition(double zoom, QPointF pan);
// Where a new card of the size goes so that no card hides it: the preferred place when nothing
// lies there (nor within a small gap), else the first free place (row by row from the preferred one) that
// fits in the visible part of the plane, else the first step down a diagonal from the preferred place where
// no card starts. Plane pixels.
QPoint freeCardPosition(QPoint preferred, QSize card, const std::vector<QRect> &taken, const QRect &visible);
// The part of the plane a viewport of the size shows.
QRect visiblePlane(QSize viewport, double zoom, QPointF pan);
QPoint movedPosition(QPoint start, QPointF pointerDelta, double zoom);
QSize resizedSize(QSize start, QPointF pointerDelta, double zoom);
// Zoom as the percentage the zoom line shows.
int zoomPercent(double zoom);

} // namespace BoardGeometry

} // namespace tessaly
