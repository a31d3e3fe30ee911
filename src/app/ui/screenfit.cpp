/*
 * Computes a centred window rectangle that fits the screen's available area, and applies it.
 */
#include "app/ui/screenfit.h"

#include <QScreen>
#include <QWidget>

namespace tessaly {

namespace {

constexpr int kScreenMargin = 24;

} // namespace

QRect fittedToScreen(const QSize &wanted, const QRect &available)
{
    // An available area of 1920 by 1080 leaves 1872 by 1032, so a wanted 2000 by 800 becomes 1872
    // by 800.
    const QRect room = available.adjusted(kScreenMargin, kScreenMargin, -kScreenMargin, -kScreenMargin);
    QRect fitted(QPoint(), wanted.boundedTo(room.size()));
    fitted.moveCenter(room.center());
    return fitted;
}

void fitToScreen(QWidget &window, const QSize &wanted)
{
    if (const QScreen *screen = window.screen())
        window.setGeometry(fittedToScreen(wanted, screen->availableGeometry()));
    else
        window.resize(wanted);
}

} // namespace tessaly
