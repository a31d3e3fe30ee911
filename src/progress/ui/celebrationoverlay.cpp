/*
 * Draws falling confetti as a function of one progress value. play() fits the strip to the
 * parent's width and restarts the animation, whose steps store 0 to 1 in m_progress and ask for a
 * repaint. A parent is required, since play() reads its width.
 */
#include "progress/ui/celebrationoverlay.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QVariantAnimation>

#include <algorithm>
#include <array>
#include <cmath>

namespace tessaly {

namespace {

constexpr int pieces = 60;
constexpr int stripHeight = 160;
const std::array<QColor, 5> colors = {QColor(0xE5, 0x6B, 0x6F), QColor(0xF2, 0xB1, 0x34),
                                      QColor(0x4C, 0x9A, 0x6A), QColor(0x4A, 0x90, 0xD9),
                                      QColor(0xA7, 0x7B, 0xCA)};

} // namespace

CelebrationOverlay::CelebrationOverlay(QWidget *parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("celebration"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(durationMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, &QWidget::hide);
    hide();
}

void CelebrationOverlay::play()
{
    setGeometry(0, 0, parentWidget()->width(), stripHeight);
    raise();
    show();
    // start() does nothing on a running animation, so the stop is what lets a second play() begin
    // again from 0.
    m_animation->stop();
    m_animation->start();
}

bool CelebrationOverlay::isPlaying() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void CelebrationOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The same seed every time: the burst looks alike on each play and no state is kept.
    QRandomGenerator random(7);
    // Opaque up to 0.7, then linear down to 0: at 0.85 it is 0.15 / 0.3 = 0.5.
    const double fade = m_progress < 0.7 ? 1.0 : (1.0 - m_progress) / 0.3;
    for (int i = 0; i < pieces; ++i) {
        // Each piece draws three random numbers in a fixed order. Another draw, or a skipped one,
        // would shift the values of the pieces after it.
        const double x = random.bounded(1.0) * width();
        const double delay = random.bounded(0.3);
        // A piece waits above the top edge until the progress passes its delay. The slowest one
        // without delay ends at 200 × 0.8 − 20 = 140, still inside the strip of 160, so it is the
        // fade that removes it.
        const double fall =
            std::max(0.0, m_progress - delay) * (stripHeight + 40) * (0.8 + random.bounded(0.6));
        const double sway = std::sin((m_progress * 6 + i) * 1.3) * 10;
        QColor color = colors.at(std::size_t(i) % colors.size());
        color.setAlphaF(float(fade));
        painter.setBrush(color);
        // Keeps the shift and rotation of one piece from adding to the next.
        painter.save();
        painter.translate(x + sway, fall - 20);
        painter.rotate(m_progress * 360 * (i % 2 ? 1 : -1) + i * 17);
        painter.drawRect(QRectF(-4, -2, 8, 4));
        painter.restore();
    }
}

} // namespace tessaly
