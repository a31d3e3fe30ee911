#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace tessaly {

// The wanted size, shrunk to leave a margin on the available area, centred in it.
QRect fittedToScreen(const QSize &wanted, const QRect &available);

// Gives a top-level window the wanted size where its screen has room, and keeps it on that screen.
void fitToScreen(QWidget &window, const QSize &wanted);

} // namespace tessaly
