/*
 * Converts between screen and plane pixels and finds places for cards. A plane point appears at
 * point * zoom + pan, so positions subtract the pan before dividing by the zoom, while pointer
 * distances are only divided.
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
    // Rounding first keeps repeated steps from adding up floating-point error.
    return std::clamp(std::round(next * 100.0) / 100.0, minimumZoom, maximumZoom);
}

QPoint newCardPosition(double zoom, QPointF pan)
{
    // With pan -40 and zoom 0.8, (60 + 40) / 0.8 gives 125.
    return {rounded((newCardInset - pan.x()) / zoom), rounded((newCardInset - pan.y()) / zoom)};
}

QPoint freeCardPosition(QPoint preferred, QSize card, const std::vector<QRect> &taken, const QRect &visible)
{
    constexpr int gridStep = 20;
    constexpr int cascadeStep = 24;
    constexpr int gap = 16; // between a new card and its neighbours
    const auto isFree = [&](QPoint at) {
        const QRect place = QRect(at, card).adjusted(-gap, -gap, gap, gap);
        return std::none_of(taken.begin(), taken.end(),
                            [&](const QRect &other) { return other.intersects(place); });
    };
    // The preferred row is tried even if the card doesn't fit there; later rows must fit. The + 1
    // is there because QRect::bottom() is top + height - 1.
    for (int y = preferred.y(); y == preferred.y() || y + card.height() <= visible.bottom() + 1;
         y += gridStep) {
        for (int x = preferred.x(); x == preferred.x() || x + card.width() <= visible.right() + 1;
             x += gridStep) {
            if (isFree({x, y}))
                return {x, y};
        }
    }
    QPoint at = preferred;
    const auto startsThere = [&at](const QRect &other) { return other.topLeft() == at; };
    // Ends because each step reaches a new point and the taken list is finite.
    while (std::any_of(taken.begin(), taken.end(), startsThere))
        at += QPoint(cascadeStep, cascadeStep);
    return at;
}

QRect visiblePlane(QSize viewport, double zoom, QPointF pan)
{
    return QRect(QPoint(rounded(-pan.x() / zoom), rounded(-pan.y() / zoom)),
                 QSize(rounded(viewport.width() / zoom), rounded(viewport.height() / zoom)));
}

QPoint movedPosition(QPoint start, QPointF pointerDelta, double zoom)
{
    return {rounded(start.x() + pointerDelta.x() / zoom), rounded(start.y() + pointerDelta.y() / zoom)};
}

QSize resizedSize(QSize start, QPointF pointerDelta, double zoom)
{
    // A width of 200 dragged by -90 at zoom 1.5 gives 140, which is raised to 180.
    return {std::max(minimumCard.width(), rounded(start.width() + pointerDelta.x() / zoom)),
            std::max(minimumCard.height(), rounded(start.height() + pointerDelta.y() / zoom))};
}

int zoomPercent(double zoom)
{
    return rounded(zoom * 100.0);
}

} // namespace tessaly::BoardGeometry
